#pragma once

// The OpenGL 3.3 core functions, loaded by the generated loader. Only the renderer's sources
// include this; nothing outside the render folder sees GL.
#include <glad/gl.h>
