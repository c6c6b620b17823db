#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/core/Routine.hpp"

namespace game {

// The persistent list of promoted entries; downloads every entry's status,
// picture and link once, when it starts.
class cpManager : public cc::Component {
public:
    static constexpr std::string_view typeName = "cpManager";

    // One promoted entry: addresses from the scene data, the rest filled in
    // as downloads arrive.
    struct Links {
        std::string name;
        std::string TextUrl;
        std::string statusUrl;
        std::string ImageUrl;
        std::string Link;
        std::string shouldShow;
        // The name of the downloaded picture in the render model's picture
        // store; empty until it arrives.
        std::string CpTexture;
        // Who fetches the picture and the link, and from where (see claim()).
        struct Fetch {
            std::weak_ptr<const bool> running;
            std::string url;  // fetched once already, or being fetched
        };
        Fetch pictureFetch, linkFetch;

        static void reflectRecord(cc::RecordFields<Links>& r);
    };

    // The manager in use: the first to wake. Cleared when it is destroyed.
    static inline cpManager* instance = nullptr;

    std::vector<Links> _links;

    void loadScene(const std::string& sceneToLoad);

    static void reflect(cc::Reflect<cpManager>& r);

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    cc::Routine downloadStatuses();
    cc::Routine downloadPictures();
    cc::Routine downloadLinks();
};

// The entry a tile of this engine refers to, or null (no manager, or an index
// outside its list). Looked up afresh after every wait: the list belongs to
// the manager's object.
[[nodiscard]] cpManager::Links* cpEntry(cc::Engine& engine, int index);

}  // namespace game
