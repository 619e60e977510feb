#pragma once
// The remote configuration service of this machine. Its "server" is a JSON file of key -> value, read
// at every fetch (the game's --remote-config option); without one a fetch fails as it would offline.
// Tests script how the next fetches end and how long they take.
#include "engine/sdk/remoteconfig/RemoteConfig.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {

enum class FetchTaskEnd { Completed, Faulted, Canceled, Never };

struct FetchScript {
    FetchTaskEnd taskEnd = FetchTaskEnd::Completed;
    LastFetchStatus status = LastFetchStatus::Success;
    FetchFailureReason reason = FetchFailureReason::Invalid;
    // Real time until the fetch ends; at zero it ends at the next main-thread drain.
    double latencySeconds = 0;
};

class LocalRemoteConfig final : public RemoteConfigSdk {
public:
    // The stand-in behind RemoteConfigSdk::Current(); Engine::Reset gives it a clean state.
    static LocalRemoteConfig& Instance();

    Task<> SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults) override;
    Task<> FetchAsync(std::chrono::duration<double> cacheAge) override;
    Task<bool> ActivateAsync() override;
    ConfigInfo Info() const override { return info; }
    ConfigValue GetValue(const std::string& key) const override;

    void SetServerFile(std::optional<std::string> path) { serverFile = std::move(path); }
    // The next fetches end as scripted, in order; once the scripts are used up, a fetch succeeds when
    // the server file reads as a JSON object and fails otherwise. A scripted success takes the
    // server's values when there are any.
    void ScriptFetch(FetchScript script) { scripts.push_back(script); }
    // The cache age of every fetch asked for, in seconds.
    const std::vector<double>& FetchRequests() const { return fetchRequests; }

private:
    void Clear();
    std::optional<std::map<std::string, std::string>> ReadServer() const;
    void Finish(const FetchScript& script, TaskCompletionSource<> fetch);

    std::optional<std::string> serverFile;
    std::deque<FetchScript> scripts;
    std::vector<double> fetchRequests;
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> fetched;
    bool fetchedWaiting = false;
    std::map<std::string, std::string> active;
    ConfigInfo info;
    std::optional<double> lastSuccessRealTime;
};

} // namespace engine::sdk
