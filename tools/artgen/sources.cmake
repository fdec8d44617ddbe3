# The art generator's drawing code: every .cpp of tools/artgen except Main.cpp. The generator and the
# test that compares the committed PNGs with what it draws both compile these files.
file(GLOB VANTREL_ARTGEN_DRAWING_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(REMOVE_ITEM VANTREL_ARTGEN_DRAWING_SOURCES ${CMAKE_CURRENT_LIST_DIR}/Main.cpp)
list(SORT VANTREL_ARTGEN_DRAWING_SOURCES)
