#pragma once
// What the start-up hands to the services that outlive the first scene: the forwarding of ad revenue
// and impressions to attribution and analytics, and the handlers of analytics-ready and of the
// remote configuration fetch. They live for the whole process, not on the start-up component that
// the first scene takes away with it, so a late report still does its work.
namespace game {

class InitAds;

class StartupSession {
public:
    // Revenue to attribution and analytics, impressions to analytics; subscribed once a process.
    static void ForwardAdNotifications();
    // Listens for analytics being ready; the start-up component `owner` hears when the tuning values
    // have been applied.
    static void Begin(InitAds* owner);
    // The fetch ended (or the start-up gave up waiting): copies the tuning values into the ads
    // manager. Runs once a launch; later reports are ignored.
    static void OnRemoteConfigFetched(bool result);
    static bool FetchHandled();

private:
    static void OnAnalyticsReady();
};

} // namespace game
