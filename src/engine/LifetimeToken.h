#pragma once
#include <functional>
#include <memory>

namespace eng {

// What an owner holds so that work it handed out for later (a continuation posted to the
// game thread, an answer waiting for its tick) never runs once the owner is gone: such
// work carries a guard of the token and checks it first. Guards may be copied on any
// thread; the owner goes, and the guards are checked, on the game thread.
class LifetimeToken {
  public:
    class Guard {
      public:
        Guard() = default;  // of no owner: never alive
        bool alive() const { return !life_.expired(); }
        explicit operator bool() const { return alive(); }
        // fn, made to do nothing once the owner is gone.
        template <class Fn>
        std::function<void()> wrap(Fn fn) const {
            return [life = life_, fn = std::move(fn)]() mutable {
                if (!life.expired()) fn();
            };
        }

      private:
        friend class LifetimeToken;
        explicit Guard(std::weak_ptr<const char> life) : life_(std::move(life)) {}
        std::weak_ptr<const char> life_;
    };

    LifetimeToken() = default;
    LifetimeToken(const LifetimeToken&) = delete;  // one owner, one token
    LifetimeToken& operator=(const LifetimeToken&) = delete;

    Guard guard() const { return Guard(life_); }
    template <class Fn>
    std::function<void()> bind(Fn fn) const {
        return guard().wrap(std::move(fn));
    }
    // The owner's life ends here rather than with the token: for a destructor whose
    // members still finish work before they go.
    void end() { life_.reset(); }

  private:
    std::shared_ptr<const char> life_ = std::make_shared<const char>();
};

}  // namespace eng
