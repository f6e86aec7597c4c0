# Runs one benchmark at its smallest sizes (KAV_BENCH_KLEIN=1) on the test
# script's Samba DC with the run's work refused by the DC
# (KAV_BENCH_VERWEIGERN=1): fails unless the benchmark
# ends with code 2 and says "Nichts gemessen" (a figure of work not done is
# no figure). Without the DC's variables it says so and does nothing.
#   cmake -DPROGRAMM=<executable> -P verweigert.cmake
if(NOT PROGRAMM)
  message(FATAL_ERROR "PROGRAMM fehlt")
endif()
if("$ENV{KAV_LDAP_URI}" STREQUAL "")
  message("Samba-DC: nicht gestartet, übersprungen")
  return()
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env KAV_BENCH_VERWEIGERN=1 KAV_BENCH_KLEIN=1 QT_QPA_PLATFORM=offscreen ${PROGRAMM}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE aus
  ERROR_VARIABLE err)
message("${aus}")
message("${err}")
if(NOT rc STREQUAL "2")
  message(FATAL_ERROR "${PROGRAMM} mit verweigerter Arbeit endete mit ${rc}, nicht mit 2")
endif()
if(NOT err MATCHES "Nichts gemessen")
  message(FATAL_ERROR "${PROGRAMM} mit verweigerter Arbeit sagte nicht \"Nichts gemessen\"")
endif()
