# The check of kav_testteile(): every test function of PROGRAMM is in a part,
# and every function a part names (TEILE) is one of the program's. A
# function added later fails this entry until it is placed in a part. Parts
# name whole functions: a part of a function's rows would leave a row added
# later unchecked.
#   cmake -DPROGRAMM=<test program> -DTEILE=<functions> -P testteile.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${PROGRAMM}" -functions OUTPUT_VARIABLE ausgabe ERROR_VARIABLE fehler
                RESULT_VARIABLE ergebnis)
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "${PROGRAMM} -functions: ${ergebnis}\n${fehler}")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" funktionen "${ausgabe}")
string(REPLACE "()" "" funktionen "${funktionen}")
if(NOT funktionen)
  message(FATAL_ERROR "${PROGRAMM} -functions nennt keine Testfunktion:\n${ausgabe}")
endif()
set(geteilt)
foreach(teil IN LISTS TEILE)
  set(funktion "${teil}")
  if(funktion IN_LIST geteilt)
    list(APPEND doppelt ${teil})
  endif()
  list(APPEND geteilt ${funktion})
  if(NOT funktion IN_LIST funktionen)
    list(APPEND unbekannt ${teil})
  endif()
endforeach()
foreach(funktion IN LISTS funktionen)
  if(NOT funktion IN_LIST geteilt)
    list(APPEND ohne_teil ${funktion})
  endif()
endforeach()
if(ohne_teil OR unbekannt OR doppelt)
  message(FATAL_ERROR "${PROGRAMM}: Testfunktionen in keinem Teil (in kav_testteile eintragen): ${ohne_teil}\n"
                      "In Teilen genannt, im Programm nicht vorhanden: ${unbekannt}\n"
                      "In zwei Teilen: ${doppelt}")
endif()
list(LENGTH funktionen anzahl)
message(STATUS "${PROGRAMM}: alle ${anzahl} Testfunktionen in einem Teil")
