#pragma once
#include <memory>
#include <string>

#include "engine/CompletionQueue.h"
#include "engine/LifetimeToken.h"
#include "engine/Media.h"
#include "engine/Worker.h"
#include "platform/Social.h"

// Sharing on a desktop: every post or sheet becomes a PNG of the picture and a JSON file
// beside it ({network, text, link, game, time, picture}) in the shares folder, complete
// or not at all. Facebook's sign-in and permission are granted at once; a post or sheet
// reports once both files are in place.
class SocialLocal : public Social {
  public:
    // inlineWrites writes at once on the caller (virtual time); else on a worker thread.
    // The pictures are written through the platform's media.
    SocialLocal(std::string sharesDir, eng::Media& media, eng::CompletionQueue& done,
                bool inlineWrites);
    ~SocialLocal() override;

    bool supported() const override { return true; }
    bool facebookSupported() const override { return true; }
    void initFacebook(std::string_view appId) override { appId_ = appId; }
    bool facebookSignedIn() const override { return signedIn_; }
    void facebookSignIn(std::string_view readPermission, std::function<void(SignIn)> done) override;
    void facebookPublishPermission(std::string_view permission,
                                   std::function<void(bool)> done) override;
    bool facebookAvailable() const override { return true; }
    void facebookPostPhoto(const Share& share, std::function<void(PostResponse)> done) override;
    bool twitterAvailable() const override { return true; }
    void twitterSheet(const Share& share, std::function<void(Sheet)> done) override;
    bool weiboAvailable() const override { return true; }
    void weiboComposer(const Share& share, std::function<void(Sheet)> done) override;

    // Waits for the writes under way (their answers still arrive with the next tick).
    void finishWrites();
    const std::string& folder() const { return dir_; }

    // Writes one share into dir: the name of the pair ("share-3-twitter") or the reason.
    static bool writeShare(eng::Media& media, const std::string& dir, const Share& share,
                           std::string& stem, std::string& error);
    // Complete files in the folder (temporary ones are not counted).
    static int countFiles(const std::string& dir);

  private:
    // done gets the pair's name, or empty when the write failed.
    void write(const Share& share, std::function<void(std::string stem)> done);

    std::string dir_;
    eng::Media& media_;
    eng::CompletionQueue& done_;
    eng::Worker worker_;
    std::string appId_;
    bool signedIn_ = false;
    // Answers still on their way when this object goes are dropped.
    eng::LifetimeToken alive_;
};
