#pragma once

#include <map>
#include <string>

namespace cc::ads {

// Consent and similar flags, sent before initialisation.
class MetaData {
public:
    explicit MetaData(std::string category) : m_category(std::move(category)) {}
    void set(const std::string& key, bool value) { m_entries[key] = value; }
    [[nodiscard]] const std::string& category() const { return m_category; }
    [[nodiscard]] const std::map<std::string, bool>& entries() const { return m_entries; }

private:
    std::string m_category;
    std::map<std::string, bool> m_entries;
};

enum class ShowCompletionState { Completed, Skipped };

class InitializationListener {
public:
    virtual ~InitializationListener() = default;
    virtual void onInitializationComplete() = 0;
    virtual void onInitializationFailed(const std::string& message) = 0;
};

class LoadListener {
public:
    virtual ~LoadListener() = default;
    virtual void onAdLoaded(const std::string& placementId) = 0;
    virtual void onAdFailedToLoad(const std::string& placementId, const std::string& message) = 0;
};

class ShowListener {
public:
    virtual ~ShowListener() = default;
    virtual void onShowFailure(const std::string& placementId, const std::string& message) = 0;
    virtual void onShowStart(const std::string& placementId) = 0;
    virtual void onShowClick(const std::string& placementId) = 0;
    virtual void onShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

// The second network's SDK as the game sees it. Every listener call arrives
// on the main thread. A listener must stay alive until its calls have come
// or forgetListeners() has been called.
class SecondNetwork {
public:
    virtual ~SecondNetwork() = default;
    virtual void setMetaData(const MetaData& metaData) = 0;
    virtual void initialise(const std::string& gameId, bool testMode,
                            InitializationListener& listener) = 0;
    [[nodiscard]] virtual bool isInitialised() const = 0;
    virtual void load(const std::string& placementId, LoadListener& listener) = 0;
    virtual void show(const std::string& placementId, ShowListener& listener) = 0;
    // Drops every pending listener call (the service behind them is going).
    virtual void forgetListeners() = 0;
    // Once a frame on the main thread.
    virtual void frame(double /*seconds*/) {}
};

}  // namespace cc::ads
