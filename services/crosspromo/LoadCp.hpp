#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/ObjectRef.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/core/Routine.hpp"
#include "platform/render/ui/RawImage.hpp"
#include "services/crosspromo/cpManager.hpp"

namespace game {

// A tile showing one promoted entry's picture; its button opens the entry's
// link. Fetches whatever its entry still lacks when its scene starts.
class LoadCp : public cc::Component {
public:
    static constexpr std::string_view typeName = "LoadCp";

    int CpID = 0;
    // Its object also carries the tile's button; its first child is the overlay.
    cc::ComponentRef<cc::RawImage> YourRawImage;
    // The link waits behind the parent gate; off only for scripts and tests
    // that need the direct path.
    bool parentGate = true;

    // A press before the link has arrived is ignored, with one log line.
    void OpenLink();

    static void reflect(cc::Reflect<LoadCp>& r);

protected:
    void start() override;

private:
    void show(const cpManager::Links& entry);
    cc::Routine fetchPicture();
    cc::Routine fetchLink();
};

}  // namespace game
