# Runs one benchmark once at its smallest size (KAV_BENCH_KLEIN=1) on the
# embedded domain from a fresh program folder: the program and what the
# build's bin folder ships beside it (Config, Datenbank, Vorlagen) copied into
# an emptied folder, which is also its temporary folder and its user's home,
# without the variables of the Samba DC. Fails when the program stops with an
# error or prints no figure. No time is asserted.
#   cmake -DPROGRAMM=<executable> -DORDNER=<folder to empty and use> -P klein.cmake
if(NOT PROGRAMM OR NOT ORDNER)
  message(FATAL_ERROR "PROGRAMM und ORDNER fehlen")
endif()
get_filename_component(bin ${PROGRAMM} DIRECTORY)
get_filename_component(name ${PROGRAMM} NAME)
file(REMOVE_RECURSE ${ORDNER})
file(MAKE_DIRECTORY ${ORDNER}/bin ${ORDNER}/tmp ${ORDNER}/home)
file(COPY ${PROGRAMM} DESTINATION ${ORDNER}/bin)
foreach(mit Config Datenbank Vorlagen)
  if(IS_DIRECTORY ${bin}/${mit})
    file(COPY ${bin}/${mit} DESTINATION ${ORDNER}/bin)
  endif()
endforeach()

# Everything that would point the program at a real server or another user's settings.
set(weg KAV_LDAP_URI KAV_LDAP_BASE KAV_LDAP_BINDDN KAV_LDAP_PASSWORD KAV_LDAP_CAFILE KAV_LDAP_DOMAIN
  KAV_LDAP_REALM KAV_KRB5_CONFIG KAV_SMB_SERVER KAV_SMB_LAUFWERK_D KAV_BENCH_SCHULE XDG_CONFIG_HOME
  XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR)
set(ohne)
foreach(v ${weg})
  list(APPEND ohne --unset=${v})
endforeach()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${ohne} KAV_BENCH_KLEIN=1 QT_QPA_PLATFORM=offscreen TMPDIR=${ORDNER}/tmp
          HOME=${ORDNER}/home ${ORDNER}/bin/${name}
  WORKING_DIRECTORY ${ORDNER}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE aus
  ERROR_VARIABLE err)
message("${aus}")
if(NOT err STREQUAL "")
  message("${err}")
endif()
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "${name} (KAV_BENCH_KLEIN=1) endete mit ${rc}")
endif()
if(NOT aus MATCHES "[0-9]")
  message(FATAL_ERROR "${name} (KAV_BENCH_KLEIN=1) gab keine Zahl aus")
endif()
file(REMOVE_RECURSE ${ORDNER})
