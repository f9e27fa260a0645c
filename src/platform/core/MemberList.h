#pragma once
// The members a subsystem steps once a frame (animators, sound sources,
// canvases), in the order they joined. A member may leave while the list
// is being walked: its slot is skipped and closed once the walk is over, so
// a step costs the same whatever leaves during it and the walk never asks
// "is this one still here?" of the whole list. One that joins during a
// walk is stepped in that walk.
#include <algorithm>
#include <cstddef>
#include <unordered_set>
#include <vector>

namespace fl {

template <class T>
class MemberList {
public:
    // False when `m` is a member already.
    bool add(T& m) {
        if (!members_.insert(&m).second) return false;
        items_.push_back(&m);
        return true;
    }

    // False when `m` was not a member.
    bool remove(T& m) {
        if (!members_.erase(&m)) return false;
        if (walking_ == 0) {
            std::erase(items_, &m);
        } else {
            std::replace(items_.begin(), items_.end(), &m, static_cast<T*>(nullptr));
            holes_ = true;
        }
        return true;
    }

    bool contains(const T& m) const { return members_.count(const_cast<T*>(&m)) != 0; }
    std::size_t size() const { return members_.size(); }
    bool empty() const { return members_.empty(); }

    // Calls fn(T&) for each member, in joining order.
    template <class Fn>
    void forEach(Fn&& fn) {
        ++walking_;
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (T* m = items_[i]) fn(*m);
        if (--walking_ == 0 && holes_) {
            std::erase(items_, nullptr);
            holes_ = false;
        }
    }

    // The members in joining order (no holes outside a walk).
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
    std::unordered_set<T*> members_;
    int walking_ = 0;
    bool holes_ = false;
};

} // namespace fl
