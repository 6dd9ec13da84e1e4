#include "platform/SocialFake.h"

#include <string_view>

// Words take effect from left to right. An unknown word stops the rest, but those before it stay
// applied: "refuse bogus" returns false with the permission already refused.
bool SocialFake::configure(const std::vector<std::string>& words, std::string& error) {
    for (const std::string& w : words) {
        if (w == "ok") {
            resetOutcomes();
        } else if (w == "unsupported") {
            blnSupported = false;
        } else if (w == "signedin") {
            blnSignedIn = true;
        } else if (w == "signedout") {
            blnSignedIn = false;
        } else if (w == "login-cancel") {
            signIn = SignIn::Cancelled;
        } else if (w == "login-fail") {
            signIn = SignIn::Failed;
        } else if (w == "refuse") {
            permissionGranted = false;
        } else if (w == "grant") {
            permissionGranted = true;
        } else if (w == "post-noid") {
            post = Post::WithoutId;
        } else if (w == "post-fail") {
            post = Post::Error;
        } else if (w == "noapp") {
            networksAvailable = false;
        } else if (w == "cancel") {
            sheet = Sheet::Cancelled;
        } else if (w == "fail") {
            sheet = Sheet::Failed;
        } else if (w == "silent") {
            silent = true;
        } else if (w == "late") {
            deliverHeld();
        } else {
            error = "fake social: unknown outcome '" + w + "' (one of: " + outcomeWords() + ")";
            return false;
        }
    }
    return true;
}

// Answers already in held_ are not sent here: after "silent", a post and then "ok", that post
// still waits for "late".
void SocialFake::resetOutcomes() {
    blnSupported = blnFacebookSupported = permissionGranted = networksAvailable = true;
    signIn = SignIn::SignedIn;
    post = Post::WithId;
    sheet = Sheet::Finished;
    silent = false;
}

const char* SocialFake::outcomeWords() {
    return "ok unsupported signedin signedout login-cancel login-fail refuse grant post-noid "
           "post-fail noapp cancel fail silent late";
}

void SocialFake::deliverHeld() {
    silent = false;
    for (auto& fn : held_) done_.post(alive_.bind(std::move(fn)));
    held_.clear();
}

void SocialFake::answer(std::function<void()> fn) {
    if (silent)
        held_.push_back(std::move(fn));
    else
        done_.post(alive_.bind(std::move(fn)));
}

// The texts are copied because Share holds only views of the caller's strings; of the picture only
// the size is kept.
void SocialFake::record(const Share& share) {
    posts.push_back({std::string(share.network), std::string(share.text), std::string(share.link),
                     share.game, share.picture.width, share.picture.height});
}

void SocialFake::facebookSignIn(std::string_view, std::function<void(SignIn)> done) {
    ++signIns;
    const SignIn outcome = signIn;
    if (outcome == SignIn::SignedIn) blnSignedIn = true;
    done_.post(alive_.bind([done = std::move(done), outcome] { done(outcome); }));
}

void SocialFake::facebookPublishPermission(std::string_view permission,
                                           std::function<void(bool)> done) {
    permissionsAsked.emplace_back(permission);
    done_.post(
        alive_.bind([done = std::move(done), granted = permissionGranted] { done(granted); }));
}

void SocialFake::facebookPostPhoto(const Share& share, std::function<void(PostResponse)> done) {
    record(share);
    PostResponse r;
    // record has already added this post, so the first one gets "fake-1". With Post::WithoutId
    // both strings stay empty and posted() is false.
    if (post == Post::WithId) r.postId = "fake-" + std::to_string(posts.size());
    if (post == Post::Error) r.error = "the network refused the post";
    answer([done = std::move(done), r] { done(r); });
}

void SocialFake::twitterSheet(const Share& share, std::function<void(Sheet)> done) {
    record(share);
    answer([done = std::move(done), outcome = sheet] { done(outcome); });
}

void SocialFake::weiboComposer(const Share& share, std::function<void(Sheet)> done) {
    record(share);
    answer([done = std::move(done), outcome = sheet] { done(outcome); });
}
