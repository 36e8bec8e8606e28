# AUTOMOC compiles a library's meta-object code as one object, so a program that used one
# class with signals linked every such class of the library and whatever those need (the item
# lists carried the main program's frame and the sound library). A library's headers get
# their meta-object code as one object each instead, linked only where the class is used.
function(qor_separate_mocs target)
  set(headers)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.h)
    foreach(header ${found})
      file(STRINGS ${header} declares REGEX "Q_OBJECT")
      if(declares)
        list(APPEND headers ${header})
      endif()
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  if(headers)
    qt6_wrap_cpp(mocs ${headers} TARGET ${target})
    target_sources(${target} PRIVATE ${mocs})
  endif()
endfunction()

# qor_library(NAME DIR... LIBS ...): a static library of every .cpp in the given folders.
# Sources are globbed so that adding a module needs no edit here.
function(qor_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    qor_separate_mocs(${name} ${ARG_DIRS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY QOR_LIBRARIES ${name})
endfunction()

# qor_test_support(): the one library of what the tests share (tests/support, namespace
# qor::test), built once and linked by every test program.
function(qor_test_support)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  add_library(qor_test_support STATIC ${sources})
  target_include_directories(qor_test_support PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(qor_test_support PUBLIC qor_platform Qt6::Widgets Qt6::Test GTest::gtest)
  target_compile_definitions(qor_test_support PUBLIC
    QOR_BIN_DIR="${CMAKE_BINARY_DIR}/bin" QOR_TEST_BIN_DIR="${CMAKE_BINARY_DIR}/tests")
  # The fault interposers of injected_fault.cpp once more as a library to preload into the
  # programs a test starts.
  add_library(qor_fault_shim MODULE ${CMAKE_SOURCE_DIR}/tests/support/injected_fault.cpp)
  target_include_directories(qor_fault_shim PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(qor_fault_shim PRIVATE ${CMAKE_DL_LIBS})
  set_target_properties(qor_fault_shim PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(shim_path QOR_FAULT_SHIM_PATH="$<TARGET_FILE:qor_fault_shim>")
  target_compile_definitions(qor_fault_shim PRIVATE ${shim_path})
  target_compile_definitions(qor_test_support PRIVATE ${shim_path})
  target_link_libraries(qor_test_support PUBLIC ${CMAKE_DL_LIBS})
  add_dependencies(qor_test_support qor_fault_shim)
endfunction()

# qor_tests(DIR LIBS ...): one test program per *_test.cpp of DIR (with the .cpp files of
# DIR/support), named after the file.
function(qor_tests dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  file(GLOB support CONFIGURE_DEPENDS ${dir}/support/*.cpp)
  foreach(src ${tests})
    get_filename_component(stem ${src} NAME_WE)
    add_executable(${stem} ${src} ${support})
    set_target_properties(${stem} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_include_directories(${stem} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${stem} PRIVATE ${ARG_LIBS} qor_test_support GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${stem} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30
      PROPERTIES TIMEOUT 60)
  endforeach()
endfunction()

# qor_test_helper(NAME SRC LIBS ...): a small program that tests start as a separate process.
function(qor_test_helper name src)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${src})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

# qor_benchmark(NAME SRC LIBS ...)
function(qor_benchmark name src)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${src})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# qor_program(NAME DIRS ... LIBS ...): a program file of the suite, built into the program
# folder from every .cpp of the given folders (relative to the calling CMakeLists).
function(qor_program name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY QOR_PROGRAMS ${name})
endfunction()

# qor_test_folder(DIR LIBS ...): helper programs of DIR/helpers, then the tests of DIR.
function(qor_test_folder dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB helper_sources CONFIGURE_DEPENDS ${dir}/helpers/*.cpp)
  foreach(src ${helper_sources})
    get_filename_component(stem ${src} NAME_WE)
    qor_test_helper(qor_${stem} ${src} LIBS ${ARG_LIBS})
  endforeach()
  qor_tests(${dir} LIBS ${ARG_LIBS})
endfunction()

# qor_drawing_tool_target(NAME TOOL ARGS... COMMENT text): a target of every build that runs a
# drawing tool of the build offscreen, in a runtime folder of the build's own, so that Qt has
# nothing to warn about where the session gives none.
function(qor_drawing_tool_target name tool)
  cmake_parse_arguments(ARG "" "COMMENT" "ARGS" ${ARGN})
  set(runtime ${CMAKE_BINARY_DIR}/tool-runtime)
  file(MAKE_DIRECTORY ${runtime})
  file(CHMOD ${runtime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  add_custom_target(${name} ALL
    COMMAND ${CMAKE_COMMAND} -E env XDG_RUNTIME_DIR=${runtime} QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:${tool}> ${ARG_ARGS}
    COMMENT "${ARG_COMMENT}"
    VERBATIM)
endfunction()
