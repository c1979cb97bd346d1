# The layers of src/, shared by the build (src/CMakeLists.txt) and the include check
# (cmake/CheckLayers.cmake), so both always agree on where each file belongs.
#
#   content          src/content/: authored content; may use everything below
#   game             every other folder of src/ (new folders join it by themselves)
#   pool             src/pool/: the pools and the level-object contract
#   level records    the records listed below (they live in src/stage/) and their JSON
#   platform         src/platform/: the engine layer, no game knowledge
#   platform core    the engine folders listed below: no SDL, OpenAL, Box2D or OpenGL

# Engine folders that need no device library; the level records and the tools build on them.
set(WISPRUN_PLATFORM_CORE_FOLDERS assets core runtime scene)

# The level records and their JSON, as paths under src/. A file missing here builds into the
# game instead, and the check then flags every record that includes it.
set(WISPRUN_LEVEL_RECORD_FILES
  stage/CameraMagnetData.h
  stage/ColorFilterData.h
  stage/ObjectData.h
  stage/OptionValue.h
  stage/PlayerData.h
  stage/StageData.cpp
  stage/StageData.h
  stage/StageDataCopy.h
  stage/StageDataJson.h
  stage/StageDataJsonRead.cpp
  stage/StageDataJsonWrite.cpp
  stage/StageEditor/StageDataContainer.h
  stage/StageTheme.h
  stage/TransformData.cpp
  stage/TransformData.h)

# Folders of src/ that are not game folders.
set(WISPRUN_NON_GAME_FOLDERS content platform pool)
