# Every .cpp file of this folder belongs to the plug-in's shared code.
file(GLOB _vantrel_editor_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
target_sources(vantrelPhaser PRIVATE ${_vantrel_editor_sources})
