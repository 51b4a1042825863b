#pragma once
// The component that owns the logged-in profile and the friends list and reports new best scores.
// The login with the social network and the cloud database are the installed ProfileBackend's (a
// do-nothing one in this build), so the login calls below only hand over to it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/social/UserEntry.h"

enum class FirebaseStatus { NONE = 0, INITIALIZING = 1, READY = 2, FAILED = 3 };

class CoreUser : public engine::Component {
  public:
    static inline CoreUser* instance = nullptr;
    static inline FirebaseStatus firebaseStatus = FirebaseStatus::NONE;

    /* STATE */
    std::optional<UserEntry> user;  // none while not logged in
    std::vector<UserEntry> friendList;
    bool loadedFriend = false;  // the friends' scores are loaded
    std::vector<std::function<void()>> onFriendLoaded;
    std::vector<std::function<void()>> onLogged;

    /* LOGIN (handed to the backend) */
    void FacebookLogin();
    void InitializeFacebook();
    void InitializeFirebase();
    void FacebookLoginFireBase(const std::string& accessToken);
    void AuthStateChanged();  // the backend's sign-in changed: tell onLogged
    void GetStats();          // nothing to fetch without a backend

    /* SCORES */
    void ReportScore(int score,
                     const std::string& songID);  // best score and "Total" stored, sent when logged in
    static int TotalScore();                      // sum of the catalogue songs' best scores

    /* FRIENDS */
    void ReloadFriends(bool force);
    void CompletedLoadFriend();  // hides the waiting overlay, tells onFriendLoaded
    std::vector<UserEntry> GetFriendList(const std::string& boardId) const;  // best first on that board

    /* LIFECYCLE */
    void Awake() override;  // becomes instance, or removes this copy
    void OnDestroy() override;
};
