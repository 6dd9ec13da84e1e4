#pragma once
#include <deque>
#include <functional>

namespace eng {

using ListenerId = int;

// Listeners of one event. Listeners may add and remove listeners (themselves included)
// while a dispatch runs: a removed listener is only released once no dispatch runs, and
// free slots are reused, so steady attach and detach does not allocate.
template <typename... Args>
class EventList {
  public:
    // A listener added during a dispatch is first called by the next one.
    ListenerId add(std::function<void(Args...)> fn) {
        const unsigned born = depth_ > 0 ? serial_ : 0;
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (!slots_[i].live && !slots_[i].fn) {
                slots_[i] = Slot{std::move(fn), true, born};
                return ListenerId(i);
            }
        }
        slots_.push_back(Slot{std::move(fn), true, born});  // deque: running ones stay put
        return ListenerId(slots_.size() - 1);
    }
    void remove(ListenerId& id) {
        if (id >= 0 && size_t(id) < slots_.size()) {
            slots_[id].live = false;
            if (depth_ == 0) slots_[id].fn = nullptr;
        }
        id = -1;
    }
    void dispatch(Args... args) {
        if (depth_++ == 0) ++serial_;
        const size_t n = slots_.size();
        for (size_t i = 0; i < n; ++i)
            if (slots_[i].live && slots_[i].born != serial_) slots_[i].fn(args...);
        if (--depth_ == 0)
            for (Slot& s : slots_)
                if (!s.live) s.fn = nullptr;
    }

  private:
    struct Slot {
        std::function<void(Args...)> fn;
        bool live = false;
        unsigned born = 0;  // the dispatch it was added in, 0 for none
    };
    std::deque<Slot> slots_;
    int depth_ = 0;
    unsigned serial_ = 0;
};

}  // namespace eng
