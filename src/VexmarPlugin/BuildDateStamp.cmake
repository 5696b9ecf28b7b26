# Writes the header that holds the date of the build, as the compiler writes
# its own date: "Mmm dd yyyy" with a blank in place of a leading zero.
# Run at every build; the header is rewritten only when the date has changed,
# so that only the code showing it is compiled again. SOURCE_DATE_EPOCH, when
# set, gives a reproducible date.
#
#     cmake -DOUTPUT=path/BuildDateStamp.h -P BuildDateStamp.cmake
if(NOT OUTPUT)
    message(FATAL_ERROR "BuildDateStamp.cmake: OUTPUT is not set")
endif()
string(TIMESTAMP month "%b" UTC)
string(TIMESTAMP day "%d" UTC)
string(TIMESTAMP year "%Y" UTC)
string(REGEX REPLACE "^0" " " day "${day}")
set(text "// Made by BuildDateStamp.cmake at build time.\n#pragma once\n#define QUORVEL_BUILD_DATE \"${month} ${day} ${year}\"\n")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" current)
else()
    set(current "")
endif()
if(NOT current STREQUAL text)
    file(WRITE "${OUTPUT}" "${text}")
endif()
