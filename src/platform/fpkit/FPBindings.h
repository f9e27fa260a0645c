#pragma once
// The ways a component answers the player's event handler besides
// activities, each bound by one owner and removed by that owner again:
//   FPValue<T>   a value with a getter and a setter (the newest binding
//                answers; without one the value reads T{} and a set does
//                nothing);
//   FPMessage    a notice every listener receives, in binding order;
//   FPAttempt    a question one answerer decides (false without one);
//   FPQuery<R,A> a question with an argument (the input button queries).
#include <functional>
#include <utility>
#include <vector>

namespace fl {

template <class T>
class FPValue {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    void bind(const void* owner, Getter get, Setter set = {}) {
        unbind(owner);
        bindings_.push_back({owner, std::move(get), std::move(set)});
    }
    void unbind(const void* owner) {
        std::erase_if(bindings_, [owner](const Binding& b) { return b.owner == owner; });
    }
    bool bound() const { return !bindings_.empty(); }

    T get() const {
        for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it)
            if (it->get) return it->get();
        return T{};
    }
    void set(const T& value) const {
        for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it)
            if (it->set) {
                it->set(value);
                return;
            }
    }

private:
    struct Binding {
        const void* owner;
        Getter get;
        Setter set;
    };
    std::vector<Binding> bindings_;
};

class FPMessage {
public:
    void bind(const void* owner, std::function<void()> fn) { listeners_.push_back({owner, std::move(fn)}); }
    void unbind(const void* owner) {
        std::erase_if(listeners_, [owner](const Listener& l) { return l.owner == owner; });
    }
    void send() const {
        const auto copy = listeners_;
        for (const auto& l : copy) l.fn();
    }

private:
    struct Listener {
        const void* owner;
        std::function<void()> fn;
    };
    std::vector<Listener> listeners_;
};

template <class R, class A>
class FPQuery {
public:
    void bind(const void* owner, std::function<R(const A&)> fn) {
        unbind(owner);
        answerers_.push_back({owner, std::move(fn)});
    }
    void unbind(const void* owner) {
        std::erase_if(answerers_, [owner](const Answerer& a) { return a.owner == owner; });
    }
    bool bound() const { return !answerers_.empty(); }
    R ask(const A& argument) const { return answerers_.empty() ? R{} : answerers_.back().fn(argument); }

private:
    struct Answerer {
        const void* owner;
        std::function<R(const A&)> fn;
    };
    std::vector<Answerer> answerers_;
};

// An attempt is a query without an argument.
class FPAttempt {
public:
    void bind(const void* owner, std::function<bool()> fn) {
        unbind(owner);
        answerers_.push_back({owner, std::move(fn)});
    }
    void unbind(const void* owner) {
        std::erase_if(answerers_, [owner](const Answerer& a) { return a.owner == owner; });
    }
    bool bound() const { return !answerers_.empty(); }
    bool tryIt() const { return !answerers_.empty() && answerers_.back().fn(); }

private:
    struct Answerer {
        const void* owner;
        std::function<bool()> fn;
    };
    std::vector<Answerer> answerers_;
};

} // namespace fl
