/*
 * Maps a chapter number to its fixed title; the views returned point at string literals and stay
 * valid.
 */
#include "stage/StageData.h"

namespace stage {

std::string_view StageData::ChapterToName(std::int32_t chapter) {
    switch (chapter) {
        case 1: return "Ruins Of Firefly";
        case 2: return "Blue Echo Cave";
        case 3: return "Grey Birch Forest";
        case 4: return "Old Clock Tower";
        default: return "No Named";
    }
}

}  // namespace stage
