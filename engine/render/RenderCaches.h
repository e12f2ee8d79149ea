// The process-wide caches that hold GL objects: textures, sprite frames (their pages) and font
// atlases (their glyph pages). They live in statics, which die after the shell has destroyed
// its GL context, so the shell empties them while the context is still current. The platform
// surfaces (OffscreenSurface, SdlWindow) do it as they go; a shell with a context of its own
// calls it before destroying that context.
//
//   director.end();                  // the scenes let go of their sprites and labels
//   engine::purgeRenderCaches();     // the caches let go of the rest
//   destroyContext();
//
// Objects that something else still holds (a label kept past the end) are not freed here.
#pragma once

namespace engine {

void purgeRenderCaches();

}  // namespace engine
