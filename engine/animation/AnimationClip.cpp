/*
 * Turns a JSON document into an AnimationClip. Parse reads the text and hands the document to
 * FromJson, which returns null when the root or the length is unusable. Problems in the wrap mode
 * or in a single curve are reported, and the rest of the clip is still loaded.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/animation/AnimationJsonReader.h"
#include "engine/core/LoadReport.h"

namespace eng {
namespace {

std::string StemOf(const std::string& file) {
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // kept. "ui/Show.anim.json" becomes "Show"; a leading dot does not count as the start of an
    // extension.
    std::string name = file.substr(file.find_last_of("/\\") + 1);
    if (const auto dot = name.find('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

}  // namespace

bool AnimationClip::SplitTarget(std::string_view target, ClipCurve& out) {
    const auto slash = target.rfind('/');
    const std::string_view path = slash == std::string_view::npos ? std::string_view{} : target.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? target : target.substr(slash + 1);
    // The search starts after the last slash, so dots in the object path do no harm. The first dot
    // ends the type, so "Transform.localScale.x" gives the property "localScale.x".
    const auto dot = rest.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 >= rest.size()) return false;
    out.path = std::string(path);
    out.componentType = std::string(rest.substr(0, dot));
    out.property = std::string(rest.substr(dot + 1));
    return true;
}

std::unique_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& document, const std::string& file,
                                                       LoadReport& report) {
    ReadContext ctx(file, report);
    AnimationJsonReader r(ctx);
    if (!r.ExpectObject(document)) return nullptr;
    std::string name = StemOf(file);
    r.Optional(document, "name", name);
    auto clip = std::make_unique<AnimationClip>(name);
    clip->SetPath(file);
    if (!r.Required(document, "length", clip->length)) return nullptr;
    // Written as a negated comparison so that NaN is refused along with negative lengths.
    if (!(clip->length >= 0.f)) {
        ReadContext::PathScope scope(ctx, "length");
        ctx.Error("a clip length must be 0 or more seconds");
        return nullptr;
    }
    std::string wrap = "once";
    if (r.Optional(document, "wrap", wrap)) {
        if (wrap == "once") clip->wrap = ClipWrapMode::Once;
        else if (wrap == "loop") clip->wrap = ClipWrapMode::Loop;
        else if (wrap == "pingpong") clip->wrap = ClipWrapMode::PingPong;
        else if (wrap == "clampForever") clip->wrap = ClipWrapMode::ClampForever;
        else {
            ReadContext::PathScope scope(ctx, "wrap");
            // Not fatal: clip->wrap still holds its default, Once.
            ctx.Error("unknown wrap mode '" + wrap + "' (expected once, loop, pingpong or clampForever); once is used");
        }
    }
    // The array is optional, so a clip without curves is valid and can serve for its length alone.
    if (const nlohmann::json* curves = r.Array(document, "curves", false)) {
        ReadContext::PathScope list(ctx, "curves");
        for (std::size_t i = 0; i < curves->size(); ++i) {
            ReadContext::PathScope item(ctx, i);
            const nlohmann::json& entry = (*curves)[i];
            ClipCurve curve;
            std::string target;
            if (!r.ExpectObject(entry) || !r.Required(entry, "target", target)) continue;
            if (!SplitTarget(target, curve)) {
                ReadContext::PathScope scope(ctx, "target");
                ctx.Error("'" + target + "' is not \"path/ComponentType.property\"");
                continue;
            }
            // The codec gets the whole entry, not a member of it, because the keys sit beside
            // "target" in the same object.
            if (!FieldCodec<Curve>::Read(entry, curve.curve, ctx)) continue;
            clip->curves.push_back(std::move(curve));
        }
    }
    return clip;
}

std::unique_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, const std::string& file,
                                                    LoadReport& report) {
    auto document = AnimationJsonReader::Parse(text, file, report);
    return document ? FromJson(*document, file, report) : nullptr;
}

}  // namespace eng
