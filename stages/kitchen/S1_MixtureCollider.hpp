#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/core/Routine.hpp"
#include "platform/tween/TweenHandle.hpp"

namespace game {

// The mixing bowl's trigger: knows each ingredient and tool by name as it
// comes in, pours it, and counts the whisk's and the spatula's passes.
class S1_MixtureCollider : public cc::Component {
public:
    static constexpr std::string_view typeName = "S1_MixtureCollider";

    // The egg the bowl expects next: "egg" + EggCount.
    static inline int EggCount = 0;

    void triggerEnter(cc::GameObject& other) override;

    static void reflect(cc::Reflect<S1_MixtureCollider>& r);

protected:
    void start() override;

private:
    void NextIngAdding();
    void NextEgg();
    void EndMixture2();
    void CallingFinal();
    void MixingBool();
    void AddSpatulaDrag();
    cc::Routine Wait(float seconds);

    void whiskingPass(cc::GameObject& bitterCollider);
    void foldingPass();
    // Takes the drag and the box collider away and lets the next step be unlocked.
    static void takeIn(cc::GameObject& o);
    void destroyCurrentHint();
    cc::TweenHandle jumpIn(cc::GameObject& o, float x, float y);
};

}  // namespace game
