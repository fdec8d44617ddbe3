target_sources(vantrelPhaser PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AudioProcessorBase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LFO.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LFOExtras.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PluginProcessor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParameterLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhaserEngine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StateAndFiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CreateEditor.cpp)
