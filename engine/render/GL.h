// The OpenGL ES 2.0 API, for the few render files that talk to GL directly. Nodes never include
// it: they submit through engine/core/Renderer.h.
#pragma once

#include <GLES2/gl2.h>     // Required for: the GL ES 2.0 entry points
#include <GLES2/gl2ext.h>  // Required for: GL_RGBA8_OES and other extension enums
