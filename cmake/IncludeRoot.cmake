# An include root is a folder of symbolic links into src/: a target compiled against it can
# name the linked folders and files and nothing else, so a wrong-way include fails to compile.
# Remade on every configure, so links to removed folders do not linger.
function(wisprun_include_root root)
  file(REMOVE_RECURSE ${root})
  foreach(path ${ARGN})
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${path} ${root}/${path} SYMBOLIC)
  endforeach()
endfunction()
