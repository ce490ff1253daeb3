# Packs the Windows zip (cmake -P): checks that the program needs no DLL beyond
# Windows' own, then puts it, the game folder, README.txt (with Windows line ends)
# and the licence into one folder and zips it.
# Variables: PROGRAM GAME_DIR README LICENSE OBJDUMP STAGE ZIP
cmake_minimum_required(VERSION 3.25)

# The DLLs every 64-bit Windows has; anything else (the compiler's runtime, SDL2.dll)
# would have to be shipped, and quarn.exe links it in instead.
set(system_dlls advapi32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll
  oleaut32.dll setupapi.dll shell32.dll user32.dll version.dll winmm.dll)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
foreach(import IN LISTS imports)
  string(REGEX REPLACE "DLL Name: " "" dll "${import}")
  string(TOLOWER "${dll}" dll)
  if(NOT dll IN_LIST system_dlls)
    message(FATAL_ERROR "${PROGRAM} needs ${dll}, which Windows does not have")
  endif()
endforeach()

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
file(COPY ${PROGRAM} DESTINATION ${STAGE})
file(COPY ${GAME_DIR}/levels ${GAME_DIR}/gfx DESTINATION ${STAGE})
file(READ ${README} text)
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${STAGE}/README.txt "${text}")
file(READ ${LICENSE} text)
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${STAGE}/LICENSE.txt "${text}")

# Sorted names and one time stamp, so that the same files give the same zip.
file(GLOB_RECURSE entries RELATIVE ${STAGE} ${STAGE}/*)
list(SORT entries)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip --mtime=2026-01-01 -- ${entries}
  WORKING_DIRECTORY ${STAGE} COMMAND_ERROR_IS_FATAL ANY)
