# The dictionary file's writer and the table it writes, without the rest of
# the builder: the build's own dictionary and the test folders (tests, fuzz
# targets) are written by it. Included by tools/dict and, where the tools are
# not built (the fuzz preset), by fuzz/.
set(QM_DICT_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}")
add_library(qm_dictfile STATIC "${QM_DICT_SOURCE_DIR}/DictFile.cpp" "${QM_DICT_SOURCE_DIR}/WubiTable.cpp"
  "${QM_DICT_SOURCE_DIR}/Frequencies.cpp" "${QM_DICT_SOURCE_DIR}/TextFile.cpp")
target_include_directories(qm_dictfile PUBLIC "${QM_DICT_SOURCE_DIR}")
target_link_libraries(qm_dictfile PUBLIC qm_platform SQLite::SQLite3)
