/*
 * Turns PNG data into textures of one renderer, shrinking pictures that exceed the pixel room the
 * caller grants. Bytes are checked and decoded into a surface, reduced while decoding if the
 * header already shows they must be, then converted to the renderer's format and copied into a
 * texture. Pictures decoded ahead skip the decoding and join at the fitting step, where they may
 * be reduced once more. Failures travel back as a null texture or surface with a problem text.
 */
#include "engine/platform/sdl/SdlImageLoader.h"

#include <SDL_image.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/InputFile.h"
#include "engine/platform/PictureLimits.h"
#include "engine/platform/PictureReduction.h"
#include "engine/platform/PngCheck.h"
#include "engine/platform/ReducedPng.h"
#include "engine/platform/sdl/PicturePrefetch.h"
#include "engine/platform/sdl/SdlTexture.h"
#include "engine/platform/sdl/SurfaceReduction.h"

namespace engine::sdl {

// Keeps a reference to the renderer and the bare prefetch pointer, so both must outlive the
// loader. If the renderer cannot be queried or lists no match, textureFormat_ keeps its initial
// value.
SdlImageLoader::SdlImageLoader(SDL_Renderer& renderer, PicturePrefetch* prefetch)
    : renderer_(renderer), prefetch_(prefetch) {
    // The renderer's own order of preference; blending from a texture of another channel order
    // than the target's takes SDL's slow generic path in software.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(&renderer, &info) == 0) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            const Uint32 format = info.texture_formats[i];
            // Planar and packed YUV formats are FOURCC codes without channel masks, and isOpaque()
            // reads each pixel as one 32-bit word with an alpha mask.
            if (SDL_ISPIXELFORMAT_ALPHA(format) && !SDL_ISPIXELFORMAT_FOURCC(format) &&
                SDL_BITSPERPIXEL(format) == 32) {
                textureFormat_ = format;
                break;
            }
        }
    }
}

// Expects bytes that have passed checkPng(). The stream reads them in place without a copy, so
// they need to live just until this returns; null means failure, with the reason left in SDL's
// error text.
SurfaceHandle decodeCheckedPng(std::span<const std::uint8_t> bytes) {
    // Pictures are PNG only, as on every backend: no format sniffing of outside files.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) {
        return nullptr;
    }
    SurfaceHandle decoded(IMG_LoadPNG_RW(stream));
    SDL_RWclose(stream);  // IMG_LoadPNG_RW leaves the stream to its caller
    return decoded;
}

// Gives 0 when the picture cannot fit the room at all. An unreadable header gives 1, which sends
// the bytes through the full check in decodePng(), where the actual problem gets its text.
int statedReduction(std::span<const std::uint8_t> bytes, std::uint64_t roomPixels) {
    const std::optional<Size> stated = statedPngSize(bytes);
    return stated ? pictureReductionFor(*stated, roomPixels) : 1;
}

// The surface is null exactly when decoding failed, and the problem then says why. filePixels is
// the size in the file even when the surface is smaller, since uploadWithin() works out reductions
// from the full size.
DecodedPng decodePng(std::span<const std::uint8_t> bytes, int reduction) {
    DecodedPng decoded;
    if (reduction <= 1) {
        PngVerdict verdict = checkPng(bytes);
        if (!verdict.size) {
            decoded.problem = std::move(verdict.problem);
            return decoded;
        }
        decoded.filePixels = *verdict.size;
        decoded.surface = decodeCheckedPng(bytes);
        if (!decoded.surface) {
            decoded.problem = std::string("cannot decode it (") + IMG_GetError() + ")";
        }
        return decoded;
    }
    ReducedSurface reduced = decodeReducedSurface(bytes, reduction);
    if (!reduced.verdict.size) {
        decoded.problem = std::move(reduced.verdict.problem);
        return decoded;
    }
    decoded.filePixels = *reduced.verdict.size;
    decoded.surface = std::move(reduced.surface);
    // A valid verdict without a surface means SDL could not allocate it, hence SDL's error text.
    if (!decoded.surface) {
        decoded.problem = std::string("cannot reduce it (") + SDL_GetError() + ")";
    }
    return decoded;
}

ReducedSurface decodeReducedSurface(std::span<const std::uint8_t> bytes, int reduction) {
    // Decoded straight into the surface it is drawn from, of the size the header states.
    const Size size = reducedPictureSize(statedPngSize(bytes).value_or(Size{1, 1}), reduction);
    ReducedSurface reduced;
    reduced.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.width),
                                                         static_cast<int>(size.height), 32,
                                                         SDL_PIXELFORMAT_RGBA32));
    if (!reduced.surface) {
        // Without a surface the bytes are still checked, so a bad file is reported as bad rather
        // than as a failed allocation.
        reduced.verdict = checkPng(bytes);
        return reduced;
    }
    SDL_Surface& surface = *reduced.surface;
    reduced.verdict = decodeReducedPng(bytes, reduction,
                                       {static_cast<std::uint8_t*>(surface.pixels),
                                        static_cast<std::size_t>(surface.pitch), size});
    if (!reduced.verdict.size) {
        // The decoder may have stopped partway, so a partly filled surface is dropped.
        reduced.surface.reset();
    }
    return reduced;
}

// Tries the prefetch first. A result with neither a surface nor noRoom falls through to reading
// the file here, which also produces the problem text for a file that is bad.
LoadedPicture SdlImageLoader::loadFile(const std::string& path, std::uint64_t roomPixels) {
    if (prefetch_) {
        PicturePrefetch::Decoded decoded = prefetch_->take(path);
        if (decoded.surface) {
            // The room may differ from what it was when the picture was decoded ahead, so the fit
            // is worked out again.
            return uploadWithin(std::move(decoded.surface), decoded.filePixels, decoded.reduction,
                                roomPixels);
        }
        if (decoded.noRoom) {
            return {nullptr, kNoRoomForPicture};
        }
    }
    FileBytes file = readRegularFile(path, kMaxPictureFileBytes);
    if (!file.problem.empty()) {
        return {nullptr, std::move(file.problem)};
    }
    return load(file.bytes, roomPixels);
}

LoadedPicture SdlImageLoader::loadPngBytes(std::span<const std::uint8_t> bytes,
                                           std::uint64_t roomPixels) {
    return load(bytes, roomPixels);
}

LoadedPicture SdlImageLoader::load(std::span<const std::uint8_t> bytes, std::uint64_t roomPixels) {
    const int reduction = statedReduction(bytes, roomPixels);
    if (reduction == 0) {
        // Known from the header: nothing is decoded, unless the check refuses it for more.
        PngVerdict verdict = checkPng(bytes);
        return {nullptr,
                verdict.size ? std::string(kNoRoomForPicture) : std::move(verdict.problem)};
    }
    DecodedPng decoded = decodePng(bytes, reduction);
    if (!decoded.surface) {
        return {nullptr, std::move(decoded.problem)};
    }
    LoadedPicture loaded = upload(std::move(decoded.surface));
    loaded.reduction = reduction;
    return loaded;
}

// `reducedBy` is the reduction `decoded` already has, while `filePixels` is the unreduced size.
// Reduced by 2 where the room now asks for 8, it shrinks by a further 8 / 2 = 4. Reduced by 4
// where 2 would do, it stays at 4, as the lost detail cannot be brought back.
LoadedPicture SdlImageLoader::uploadWithin(SurfaceHandle decoded, Size filePixels, int reducedBy,
                                           std::uint64_t roomPixels) {
    if (!decoded) {
        return upload(nullptr);
    }
    const int reduction = pictureReductionFor(filePixels, roomPixels);
    if (reduction == 0) {
        return {nullptr, kNoRoomForPicture};
    }
    if (reduction <= reducedBy) {
        LoadedPicture loaded = upload(std::move(decoded));
        loaded.reduction = reducedBy;
        return loaded;
    }
    // Reduced before the conversion, so that the full-size picture exists only once. Both are
    // powers of two.
    SurfaceHandle reduced = reducedSurface(*decoded, reduction / reducedBy);
    // Frees the larger surface before upload() allocates its converted copy.
    decoded.reset();
    if (!reduced) {
        return {nullptr, std::string("cannot reduce it (") + SDL_GetError() + ")"};
    }
    LoadedPicture loaded = upload(std::move(reduced));
    loaded.reduction = reduction;
    return loaded;
}

// Null when the surface or its upload fails: upload() accepts the null surface and returns no
// texture.
std::unique_ptr<Texture> SdlImageLoader::makeWhiteTexture() {
    SurfaceHandle white(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32));
    if (white) {
        SDL_FillRect(white.get(), nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    }
    return std::move(upload(std::move(white)).texture);
}

bool SdlImageLoader::isArriving(const std::string& path,
                                [[maybe_unused]] std::uint64_t roomPixels) const {
#ifdef __EMSCRIPTEN__
    // The page streams the pictures in behind the title and knows which are still coming.
    return EM_ASM_INT(
               {
                   return Module.pictureArriving && Module.pictureArriving(UTF8ToString($0)) ? 1
                                                                                             : 0;
               },
               path.c_str()) != 0;
#else
    // A picture larger than any the game draws takes a while to decode and reduce: the screen
    // before stays up meanwhile.
    return prefetch_ && prefetch_->isDecodingAhead(path, roomPixels);
#endif
}

// Without a prefetch nothing is held ahead, hence 0.
std::uint64_t SdlImageLoader::pixelsHeldAhead(const std::string& path) const {
    return prefetch_ ? prefetch_->pixelsHeldAhead(path) : 0;
}

namespace {

// Whether every pixel of a 32-bit surface with alpha is fully opaque.
bool isOpaque(const SDL_Surface& surface) {
    const Uint32 alphaMask = surface.format->Amask;
    // A format without an alpha channel has no mask and cannot be translucent.
    if (alphaMask == 0) {
        return true;
    }
    for (int y = 0; y < surface.h; ++y) {
        // Rows are stepped in bytes by the pitch, which can exceed the width times four when SDL
        // pads them.
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            // One pixel short of full alpha, even 254 of 255, settles the answer.
            if ((row[x] & alphaMask) != alphaMask) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// Consumes the surface and leaves `reduction` to the callers, which know it. A null surface is
// reported as a decoding failure.
LoadedPicture SdlImageLoader::upload(SurfaceHandle decoded) {
    if (!decoded) {
        return {nullptr, std::string("cannot decode it (") + IMG_GetError() + ")"};
    }
    SurfaceHandle rgba(SDL_ConvertSurfaceFormat(decoded.get(), textureFormat_, 0));
    if (!rgba) {
        return {nullptr, std::string("cannot convert it (") + SDL_GetError() + ")"};
    }
    // The texture gets its own copy of the pixels, so `rgba` can go at the end; until then it
    // serves the opacity scan and the edge rows.
    TextureHandle texture(SDL_CreateTextureFromSurface(&renderer_, rgba.get()));
    if (!texture) {
        return {nullptr, std::string("cannot upload it (") + SDL_GetError() + ")"};
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    const Size size{static_cast<float>(rgba->w), static_cast<float>(rgba->h)};
    return {
        std::make_unique<SdlTexture>(std::move(texture), size, isOpaque(*rgba), EdgeRows(*rgba)),
        {}};
}

}  // namespace engine::sdl
