#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "frame/StageDrag.hpp"

namespace game {

// The decoration stage's one drag component: the icing tube, the windows,
// the table items, the cones and the decorations, told apart by the
// object's name (a decoration by S4_DecorSceen::DecorObjCount being at
// least 1). A decoration is accepted by its target's S4_DecorCollider.
class S4_DecorDrag : public StageDrag {
public:
    static constexpr std::string_view typeName = "S4_DecorDrag";

    S4_DecorDrag();

    static void reflect(cc::Reflect<S4_DecorDrag>& r);

protected:
    void stagePointerDown() override;
    void stagePointerDrag() override;
    void stagePointerUp() override;
    void takeIfAtPlace() override;
    [[nodiscard]] std::optional<cc::Vec3> placeOf() const override;
    [[nodiscard]] std::vector<cc::Vec3> otherOpenPlaces() const override;

private:
    void placeTube();
    void placeWindow(int n);
    void placeItem();
    void placeCone(int n);
    void snapOnto(cc::GameObject& target, bool takeScale, std::function<void()> then);
    // A window, a cone or a decoration let go away from its target goes home.
    void sendBack(std::string_view target, float scaleTime);
};

}  // namespace game
