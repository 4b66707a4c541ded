# Turns the linked self-extractor into lbxsfx.dat: stripped, then padded with
# zero bytes to exactly LBX_PAYLOAD_OFFSET, where self-extracting programs
# carry their packet.
#   cmake -DINPUT=... -DOUTPUT=... -DSIZE=... -DSTRIP=... -P pad_program.cmake
foreach(var INPUT OUTPUT SIZE STRIP)
    if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
        message(FATAL_ERROR "pad_program.cmake: ${var} is not set")
    endif()
endforeach()

set(partial "${OUTPUT}.partial")
file(REMOVE "${partial}")
execute_process(COMMAND "${STRIP}" --strip-all -o "${partial}" "${INPUT}" RESULT_VARIABLE stripped)
if(NOT stripped EQUAL 0)
    message(FATAL_ERROR "Stripping ${INPUT} failed")
endif()

file(SIZE "${partial}" length)
if(length GREATER SIZE)
    file(REMOVE "${partial}")
    message(FATAL_ERROR
        "The self-extractor is ${length} bytes stripped, longer than LBX_PAYLOAD_OFFSET (${SIZE}). "
        "Self-extracting programs carry their packet at that position, so the program must fit in front "
        "of it: make the program smaller or raise LBX_PAYLOAD_OFFSET in the top-level CMakeLists.txt.")
endif()

# The loader ignores bytes behind the program image; zeros fill the gap.
execute_process(COMMAND truncate --size=${SIZE} "${partial}" RESULT_VARIABLE padded)
if(NOT padded EQUAL 0)
    message(FATAL_ERROR "Padding ${partial} to ${SIZE} bytes failed")
endif()
file(RENAME "${partial}" "${OUTPUT}")
message(STATUS "lbxsfx.dat: program ${length} bytes, padded to ${SIZE}")
