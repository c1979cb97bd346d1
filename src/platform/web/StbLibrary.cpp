// What Debian's libstb holds for the desktop, compiled into the browser build: the headers carry
// the implementations.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#include <stb_vorbis.h>
