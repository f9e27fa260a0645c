#pragma once
// How a field's value is read from and written to JSON. Specialise
// FieldCodec<V> for a new field type (an engine module does so for its
// asset handles); `read` returns false and sets `error` for bad input.
#include "platform/core/Json.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace fl {

class GameObject;
class Component;

// Resolves references while a scene, prefab or clone is read.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // "@id" of the file being read, or "#instanceId" of a live object.
    virtual GameObject* resolveObject(const std::string& ref, std::string& error) = 0;
    // Checks that a prefab of that name exists and can be read.
    virtual bool checkPrefab(const std::string& name, std::string& error) = 0;
    // Field name being read, for labelling references.
    const char* field = nullptr;
};

// Names objects while a scene or clone is written.
class WriteContext {
public:
    virtual ~WriteContext() = default;
    virtual std::string refOf(const GameObject& object) = 0;
};

template <class V, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static bool read(const Json& j, bool& v, LoadContext&, std::string& e) {
        if (!j.is_boolean()) { e = "expected true or false"; return false; }
        v = j.get<bool>();
        return true;
    }
    static Json write(const bool& v, WriteContext&) { return v; }
};

namespace detail {
// A number a float can hold (a larger one would become infinity).
inline bool fitsFloat(const Json& j) {
    const double d = j.get<double>();
    return d >= -double(std::numeric_limits<float>::max()) && d <= double(std::numeric_limits<float>::max());
}
} // namespace detail

template <class I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static bool read(const Json& j, I& v, LoadContext&, std::string& e) {
        if (!j.is_number()) { e = "expected a whole number"; return false; }
        const double d = j.get<double>();
        // The upper bound is max + 1, which a double holds exactly: max itself
        // rounds up to 2^63 for 64-bit types and would let 2^63 through.
        if (d != std::floor(d) || d < double(std::numeric_limits<I>::min()) ||
            d >= double(std::numeric_limits<I>::max() / 2 + 1) * 2.0) {
            e = "expected a whole number in range";
            return false;
        }
        v = static_cast<I>(d);
        return true;
    }
    static Json write(const I& v, WriteContext&) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static bool read(const Json& j, E& v, LoadContext& c, std::string& e) {
        U u{};
        if (!FieldCodec<U>::read(j, u, c, e)) return false;
        v = static_cast<E>(u);
        return true;
    }
    static Json write(const E& v, WriteContext&) { return static_cast<U>(v); }
};

template <>
struct FieldCodec<float> {
    static bool read(const Json& j, float& v, LoadContext&, std::string& e) {
        if (!j.is_number() || !detail::fitsFloat(j)) { e = "expected a number"; return false; }
        v = j.get<float>();
        return true;
    }
    static Json write(const float& v, WriteContext&) { return floatJson(v); }
};

template <>
struct FieldCodec<double> {
    static bool read(const Json& j, double& v, LoadContext&, std::string& e) {
        if (!j.is_number()) { e = "expected a number"; return false; }
        v = j.get<double>();
        return true;
    }
    static Json write(const double& v, WriteContext&) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static bool read(const Json& j, std::string& v, LoadContext&, std::string& e) {
        if (!j.is_string()) { e = "expected a text"; return false; }
        v = j.get<std::string>();
        return true;
    }
    static Json write(const std::string& v, WriteContext&) { return v; }
};

namespace detail {
template <int N>
bool readFloats(const Json& j, float* out, std::string& e) {
    if (!j.is_array() || j.size() != N) { e = "expected an array of " + std::to_string(N) + " numbers"; return false; }
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number() || !fitsFloat(j[i])) { e = "expected an array of " + std::to_string(N) + " numbers"; return false; }
        out[i] = j[i].get<float>();
    }
    return true;
}
template <int N>
Json writeFloats(const float* v) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(floatJson(v[i]));
    return a;
}
} // namespace detail

template <>
struct FieldCodec<Vec2> {
    static bool read(const Json& j, Vec2& v, LoadContext&, std::string& e) { return detail::readFloats<2>(j, &v.x, e); }
    static Json write(const Vec2& v, WriteContext&) { return detail::writeFloats<2>(&v.x); }
};
template <>
struct FieldCodec<Vec3> {
    static bool read(const Json& j, Vec3& v, LoadContext&, std::string& e) { return detail::readFloats<3>(j, &v.x, e); }
    static Json write(const Vec3& v, WriteContext&) { return detail::writeFloats<3>(&v.x); }
};
// Colours and 4-vectors: [r, g, b] (alpha 1) or [r, g, b, a].
template <>
struct FieldCodec<Vec4> {
    static bool read(const Json& j, Vec4& v, LoadContext&, std::string& e) {
        if (j.is_array() && j.size() == 3) {
            v.w = 1.0f;
            return detail::readFloats<3>(j, &v.x, e);
        }
        return detail::readFloats<4>(j, &v.x, e);
    }
    static Json write(const Vec4& v, WriteContext&) { return detail::writeFloats<4>(&v.x); }
};
// Rotations as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
    static bool read(const Json& j, Quat& v, LoadContext&, std::string& e) {
        Vec3 d;
        if (!detail::readFloats<3>(j, &d.x, e)) return false;
        v = math::fromEuler(d);
        return true;
    }
    static Json write(const Quat& v, WriteContext&) {
        const Vec3 d = math::toEuler(v);
        return detail::writeFloats<3>(&d.x);
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static bool read(const Json& j, std::vector<V>& v, LoadContext& c, std::string& e) {
        if (!j.is_array()) { e = "expected an array"; return false; }
        std::vector<V> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<V>::read(j[i], out[i], c, e)) {
                e = "[" + std::to_string(i) + "]: " + e;
                return false;
            }
        }
        v = std::move(out);
        return true;
    }
    static Json write(const std::vector<V>& v, WriteContext& c) {
        Json a = Json::array();
        for (const auto& x : v) a.push_back(FieldCodec<V>::write(x, c));
        return a;
    }
};

// References: "@id" (an object of the same file, or for a component type the
// first component of that type on it), or null.
GameObject* objectOfComponent(const Component& c);

template <class T>
struct FieldCodec<Ref<T>> {
    static bool read(const Json& j, Ref<T>& v, LoadContext& c, std::string& e);
    static Json write(const Ref<T>& v, WriteContext& c);
};

} // namespace fl
