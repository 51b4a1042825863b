#pragma once
// The cloud side of the player profile: the login with the social network, the sign-in to the cloud
// database, writing values under database paths and reading the friends' profiles. This build has
// no such service, so every operation of the base has an empty body; a real backend derives from
// it and installs itself with SetCurrent.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class UserEntry;

class ProfileBackend {
  public:
    virtual ~ProfileBackend() = default;

    /* LOGIN */
    virtual void InitializeFacebook() {}
    virtual void InitializeFirebase() {}
    virtual void FacebookLogin() {}                                            // asks the player to log in
    virtual void FacebookLoginFireBase(const std::string& /*accessToken*/) {}  // signs in to the database

    /* DATABASE */
    virtual void SetValue(const std::string& /*path*/, const nlohmann::json& /*value*/) {
    }  // e.g. "/LeaderBoards/x/id"
    virtual void LoadFriends(std::function<void(const std::vector<UserEntry>&)> /*done*/) {
    }  // never calls back here

    /* THE INSTALLED BACKEND (a do-nothing one until a real one is installed) */
    static ProfileBackend& current() {
        static ProfileBackend none;
        return current_ ? *current_ : none;
    }
    static void SetCurrent(ProfileBackend* backend) { current_ = backend; }

  private:
    static inline ProfileBackend* current_ = nullptr;
};
