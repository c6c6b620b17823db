#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "frame/StageDrag.hpp"

namespace game {

// The kitchen's drag: carries the fetch items to the table, the variant 1
// ingredients, the spoon and the whisk to the bowl, and the bowls to their
// places; variants 2 and 3 leave the bowl's trigger to see what comes in.
class S1_IngDrag : public StageDrag {
public:
    static constexpr std::string_view typeName = "S1_IngDrag";

    cc::Vec3 MainBowlPos;
    cc::Vec3 MainBowlPos2;

    S1_IngDrag();

    static void reflect(cc::Reflect<S1_IngDrag>& r);

protected:
    void stageStart() override;
    void stagePointerDown() override;
    void stagePointerDrag() override;
    void stagePointerUp() override;
    void takeIfAtPlace() override;
    [[nodiscard]] std::optional<cc::Vec3> placeOf() const override;
    [[nodiscard]] std::vector<cc::Vec3> otherOpenPlaces() const override;

private:
    // The bowl of variants 2 and 3, whose trigger takes the ingredients.
    [[nodiscard]] cc::GameObject* mixingBowlTarget() const;
    void placeOnTable();
    void dropIntoBowl(int step);
    void landWhisk();
    void collectBakingPowder();
    void setBowlAside();
    void putBowlInFridge();
    void hideHint(int step);
    // Order c for the object, c - 1 (and down) for its children.
    void raise(int order);
};

}  // namespace game
