# Packs the Windows zip (cmake -P): checks that the programs need no DLL beyond
# Windows' own, then puts them, stripped of their symbols and debug information, the
# game folder, README.txt (with Windows line ends) and the licence into one folder,
# zips it, and reports the programs' sizes.
# Variables: PROGRAMS GAME_DIR README LICENSE OBJDUMP STRIP STAGE ZIP
cmake_minimum_required(VERSION 3.25)

# The DLLs every 64-bit Windows has; anything else (the compiler's runtime, SDL2.dll)
# would have to be shipped, and quarn.exe links it in instead.
set(system_dlls advapi32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll
  oleaut32.dll setupapi.dll shell32.dll user32.dll version.dll winmm.dll)
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ${OBJDUMP} -p ${program} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
  foreach(import IN LISTS imports)
    string(REGEX REPLACE "DLL Name: " "" dll "${import}")
    string(TOLOWER "${dll}" dll)
    if(NOT dll IN_LIST system_dlls)
      message(FATAL_ERROR "${program} needs ${dll}, which Windows does not have")
    endif()
  endforeach()
endforeach()

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
foreach(program IN LISTS PROGRAMS)
  get_filename_component(name ${program} NAME)
  execute_process(COMMAND ${STRIP} --strip-all -o ${STAGE}/${name} ${program}
    COMMAND_ERROR_IS_FATAL ANY)
  file(SIZE ${program} built)
  file(SIZE ${STAGE}/${name} stripped)
  math(EXPR built_kb "${built} / 1024")
  math(EXPR stripped_kb "${stripped} / 1024")
  message(STATUS "${name}: ${stripped_kb} KiB in the zip (${built_kb} KiB as built)")
endforeach()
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
file(SIZE ${ZIP} zip_size)
math(EXPR zip_kb "${zip_size} / 1024")
message(STATUS "${ZIP}: ${zip_kb} KiB")
