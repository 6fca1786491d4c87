# One CTest test per Google Test suite rather than per case: a test process
# of the sanitizer build costs over half a CPU-second to start (sanitizers,
# Qt, fonts) before its first case, so starting it once per suite saves most
# of the test run's start-up. Every case still runs and reports under its own
# name in the output; a failing case fails its suite's test.
#
# carreau_suites_gtest(<target> [TEST_FILTER <gtest filter>] [TEST_PREFIX <prefix>]
#                      [ENVIRONMENT <VAR=value>...])
# Lists the cases when CTest starts (as gtest_discover_tests' PRE_TEST mode
# does), so the list follows the built program without a new configure.
set(CARREAU_SUITES_GTEST_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/SuitesGtestListe.cmake")

function(carreau_suites_gtest cible)
  cmake_parse_arguments(A "" "TEST_FILTER;TEST_PREFIX" "ENVIRONMENT" ${ARGN})
  string(MAKE_C_IDENTIFIER "${cible}_${A_TEST_PREFIX}${A_TEST_FILTER}" base)
  set(fichier_tests "${CMAKE_CURRENT_BINARY_DIR}/suites_${base}.cmake")
  set(fichier_inclus "${CMAKE_CURRENT_BINARY_DIR}/suites_${base}_inclus.cmake")
  file(GENERATE OUTPUT "${fichier_inclus}" CONTENT
"if(EXISTS \"$<TARGET_FILE:${cible}>\")
  if(NOT EXISTS \"${fichier_tests}\" OR
     NOT \"${fichier_tests}\" IS_NEWER_THAN \"$<TARGET_FILE:${cible}>\" OR
     NOT \"${fichier_tests}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\" OR
     NOT \"${fichier_tests}\" IS_NEWER_THAN \"${CARREAU_SUITES_GTEST_SCRIPT}\")
    include(\"${CARREAU_SUITES_GTEST_SCRIPT}\")
    carreau_suites_gtest_liste(
      PROGRAMME [==[$<TARGET_FILE:${cible}>]==]
      FILTRE [==[${A_TEST_FILTER}]==]
      PREFIXE [==[${A_TEST_PREFIX}]==]
      ENVIRONNEMENT [==[${A_ENVIRONMENT}]==]
      SORTIE [==[${fichier_tests}]==])
  endif()
  include(\"${fichier_tests}\")
else()
  add_test(${cible}_NOT_BUILT ${cible}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${fichier_inclus}")
endfunction()
