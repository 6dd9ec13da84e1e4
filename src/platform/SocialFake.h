#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/CompletionQueue.h"
#include "engine/LifetimeToken.h"
#include "platform/Social.h"

// The social networks as a test scripts them: whether sharing exists, the Facebook
// session, and the outcome of each kind of request. It records every post and sheet.
class SocialFake : public Social {
  public:
    enum class Post { WithId, WithoutId, Error };

    explicit SocialFake(eng::CompletionQueue& done) : done_(done) {}

    struct Posted {
        std::string network, text, link;
        int game = 0;
        int width = 0, height = 0;
    };

    bool blnSupported = true;
    bool blnFacebookSupported = true;
    bool blnSignedIn = false;
    SignIn signIn = SignIn::SignedIn;
    bool permissionGranted = true;
    Post post = Post::WithId;
    Sheet sheet = Sheet::Finished;
    bool networksAvailable = true;
    bool silent = false;  // posts and sheets keep their answers until deliverHeld

    std::vector<Posted> posts;
    std::vector<std::string> permissionsAsked;
    std::string facebookAppId;
    int signIns = 0;

    // `fake social WORD ...`: false with the reason for an unknown word.
    bool configure(const std::vector<std::string>& words, std::string& error);
    static const char* outcomeWords();
    // Every request succeeds again (the session and the records stay).
    void resetOutcomes();
    // Sends the answers held back while silent (a late report).
    void deliverHeld();

    bool supported() const override { return blnSupported; }
    bool facebookSupported() const override { return blnFacebookSupported; }
    void initFacebook(std::string_view appId) override { facebookAppId = appId; }
    bool facebookSignedIn() const override { return blnSignedIn; }
    void facebookSignIn(std::string_view readPermission, std::function<void(SignIn)> done) override;
    void facebookPublishPermission(std::string_view permission,
                                   std::function<void(bool)> done) override;
    bool facebookAvailable() const override { return networksAvailable; }
    void facebookPostPhoto(const Share& share, std::function<void(PostResponse)> done) override;
    bool twitterAvailable() const override { return networksAvailable; }
    void twitterSheet(const Share& share, std::function<void(Sheet)> done) override;
    bool weiboAvailable() const override { return networksAvailable; }
    void weiboComposer(const Share& share, std::function<void(Sheet)> done) override;

  private:
    void record(const Share& share);
    void answer(std::function<void()> fn);

    eng::CompletionQueue& done_;
    std::vector<std::function<void()>> held_;
    eng::LifetimeToken alive_;  // answers still queued when this goes are dropped
};
