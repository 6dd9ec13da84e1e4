#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/Bitmap.h"

// The social networks as the game uses them: Facebook (sign-in, the publish permission,
// a photo post), the Twitter share sheet and the Sina Weibo composer. Every answer comes
// back later on the game thread, never inside the call that asked.
class Social {
  public:
    enum class SignIn { SignedIn, Cancelled, Failed };
    enum class Sheet { Finished, Failed, Cancelled };

    // A post counts only when it came back with an id and without an error.
    struct PostResponse {
        std::string postId;
        std::string error;
        bool posted() const { return !postId.empty() && error.empty(); }
    };

    // What is shared: the network's name ("facebook", "twitter", "weibo"), the text, a
    // link (Weibo), the game the picture comes from (0 the run, 1..3 a mini-game).
    struct Share {
        std::string_view network;
        std::string_view text;
        std::string_view link;
        int game = 0;
        const eng::Image& picture;
    };

    virtual ~Social() = default;

    virtual bool supported() const = 0;
    virtual bool facebookSupported() const = 0;
    virtual void initFacebook(std::string_view appId) = 0;
    virtual bool facebookSignedIn() const = 0;
    virtual void facebookSignIn(std::string_view readPermission,
                                std::function<void(SignIn)> done) = 0;
    virtual void facebookPublishPermission(std::string_view permission,
                                           std::function<void(bool granted)> done) = 0;
    // Whether the device can post to Facebook (its app or account is there).
    virtual bool facebookAvailable() const = 0;
    virtual void facebookPostPhoto(const Share& share, std::function<void(PostResponse)> done) = 0;
    virtual bool twitterAvailable() const = 0;
    virtual void twitterSheet(const Share& share, std::function<void(Sheet)> done) = 0;
    virtual bool weiboAvailable() const = 0;
    virtual void weiboComposer(const Share& share, std::function<void(Sheet)> done) = 0;
};
