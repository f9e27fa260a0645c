#pragma once
// One promoted game of the cross-promotion list: the six fields of a reply
// object, and at run time the icon downloaded from `image_link`.
#include "platform/core/Json.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/render/Sprite.h"

#include <optional>
#include <string>

namespace game {

struct IconAd {
    int id = 0;
    std::string bundle_id;  // the promoted game's package; builds its store link
    std::string image_url;
    bool active = false;    // inactive entries are dropped from the list
    std::string image_link; // address of the icon image
    std::string hit_link;

    fl::TexturePtr myTexture;  // copy of the downloaded image
    bool ready = false;        // true once spriteRunTime exists
    fl::Sprite spriteRunTime;  // the icon a slot shows

    // An entry from one JSON object by field name: other keys are ignored,
    // a missing key leaves its field unset (0, no text, false), a key of the
    // wrong type likewise, with a warning. Nothing when `object` is not an
    // object.
    static std::optional<IconAd> fromJson(const fl::Json& object);
    // The same from the object's text.
    static std::optional<IconAd> CreateIconFromJSON(const std::string& text);

    // Opens the store's details page of `bundle_id`.
    void CallIcon() const;
    // That page's address: the store's details page with `bundle_id` as the
    // value of its "id" query key, percent-encoded.
    std::string storeAddress() const;
};

} // namespace game

template <>
struct fl::FieldCodec<game::IconAd> {
    static bool read(const Json& j, game::IconAd& v, LoadContext&, std::string& e);
    static Json write(const game::IconAd& v, WriteContext&);
};
