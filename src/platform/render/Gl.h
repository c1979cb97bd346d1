#pragma once

// The OpenGL functions: on the desktop the 3.3 core ones, loaded by the generated loader; in the
// browser WebGL 2, through emscripten's GLES 3 headers. Only the renderer's sources include
// this; nothing outside the render folder sees GL.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <glad/gl.h>
#endif
