# Run by CTest (see SuitesGtest.cmake): lists the cases of a test program that
# its filter selects and writes one add_test per suite, naming its cases.
function(carreau_suites_gtest_liste)
  cmake_parse_arguments(A "" "PROGRAMME;FILTRE;PREFIXE;ENVIRONNEMENT;SORTIE" "" ${ARGN})
  set(arguments --gtest_list_tests)
  if(A_FILTRE)
    list(APPEND arguments "--gtest_filter=${A_FILTRE}")
  endif()
  execute_process(COMMAND "${A_PROGRAMME}" ${arguments} OUTPUT_VARIABLE sortie RESULT_VARIABLE code
    ERROR_VARIABLE erreurs TIMEOUT 120)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${A_PROGRAMME} --gtest_list_tests a échoué (${code}) :\n${sortie}\n${erreurs}")
  endif()
  # Type and value comments may hold any character: drop them before the
  # output becomes a CMake list.
  string(REGEX REPLACE "[ ]+#[^\n]*" "" sortie "${sortie}")
  string(REPLACE ";" "" sortie "${sortie}")
  string(REPLACE "\n" ";" lignes "${sortie}")
  set(suites)
  set(suite "")
  foreach(ligne IN LISTS lignes)
    if(ligne MATCHES "^([^ ].*)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      string(MAKE_C_IDENTIFIER "${suite}" cle)
      set(cas_${cle})
    elseif(ligne MATCHES "^  ([^ ]+)$" AND NOT suite STREQUAL "")
      set(nom "${CMAKE_MATCH_1}")
      # A suite named "...Enfant" is the body of a child process that another
      # case starts with its own environment: run alone it only skips.
      if(NOT nom MATCHES "^DISABLED_" AND NOT suite MATCHES "^DISABLED_|Enfant$")
        if(NOT DEFINED nom_${cle})
          list(APPEND suites "${cle}")
          set(nom_${cle} "${suite}")
        endif()
        list(APPEND cas_${cle} "${suite}.${nom}")
      endif()
    endif()
  endforeach()
  # Small suites (up to PETITE_SUITE cases) share a process, in their order,
  # up to GROUPE cases: a test process costs most of a CPU-second to start,
  # more than most small suites cost to run. A group's test is named after
  # its suites joined by "+".
  set(PETITE_SUITE 6)
  set(GROUPE 16)
  # Each test process writes Google Test's XML report there, a file of its
  # own, read by scripts/test-skipped (a skipped case passes in CTest). The
  # cases run on a screen of the prefix ("1024x768:") report in a folder of
  # that name.
  get_filename_component(rapports "${A_SORTIE}" DIRECTORY)
  string(APPEND rapports "/rapports-gtest")
  if(A_PREFIXE)
    string(REPLACE ":" "" dossier_prefixe "${A_PREFIXE}")
    string(APPEND rapports "/${dossier_prefixe}")
  endif()
  get_filename_component(nom_rapport "${A_SORTIE}" NAME_WE)
  set(numero_rapport 0)
  set(contenu "")
  set(groupe_noms)
  set(groupe_cas)
  foreach(cle IN LISTS suites ITEMS __fin__)
    if(NOT cle STREQUAL "__fin__")
      list(LENGTH cas_${cle} nombre)
      if(nombre GREATER PETITE_SUITE)
        _carreau_ajoute_test(contenu "${nom_${cle}}" "${cas_${cle}}")
        continue()
      endif()
      list(APPEND groupe_noms "${nom_${cle}}")
      list(APPEND groupe_cas ${cas_${cle}})
      list(LENGTH groupe_cas nombre)
    endif()
    if(groupe_noms AND (cle STREQUAL "__fin__" OR nombre GREATER_EQUAL GROUPE))
      list(JOIN groupe_noms "+" nom)
      _carreau_ajoute_test(contenu "${nom}" "${groupe_cas}")
      set(groupe_noms)
      set(groupe_cas)
    endif()
  endforeach()
  file(WRITE "${A_SORTIE}" "${contenu}")
endfunction()

# Appends to `variable` the test `nom` running the cases `cas`.
macro(_carreau_ajoute_test variable nom cas)
  set(_test "${A_PREFIXE}${nom}")
  set(_cas "${cas}")
  list(JOIN _cas ":" _filtre)
  math(EXPR numero_rapport "${numero_rapport} + 1")
  set(_rapport "${rapports}/${nom_rapport}_${numero_rapport}.xml")
  string(APPEND ${variable} "add_test([==[${_test}]==] [==[${A_PROGRAMME}]==] [==[--gtest_filter=${_filtre}]==] "
                            "[==[--gtest_output=xml:${_rapport}]==])\n")
  # Without timings from an earlier run, CTest starts the costliest tests
  # first by this estimate, so that a long suite does not end the run alone.
  list(LENGTH _cas _nombre)
  string(APPEND ${variable} "set_tests_properties([==[${_test}]==] PROPERTIES COST ${_nombre}")
  if(A_ENVIRONNEMENT)
    string(APPEND ${variable} " ENVIRONMENT [==[${A_ENVIRONNEMENT}]==]")
  endif()
  string(APPEND ${variable} ")\n")
endmacro()
