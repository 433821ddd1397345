# Two builds that hunt for faults, each in a build folder of its own (scripts/test makes both).
#   DRAWKEEP_SANITIZE: everything is built with AddressSanitizer and UndefinedBehaviorSanitizer,
#     so the whole test suite runs under them; the first report ends the process.
#   DRAWKEEP_FUZZ: the libFuzzer targets of tests/fuzz, over common and the store, built with
#     clang and the same two sanitizers. Build them with `--target fuzzers`.
option(DRAWKEEP_SANITIZE "Build everything with AddressSanitizer and UBSan" OFF)
option(DRAWKEEP_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(DRAWKEEP_SANITIZE OR DRAWKEEP_FUZZ)
    # g++ leaves the float-to-integer overflow out of "undefined"; clang has it there already.
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                   -fno-omit-frame-pointer)
    add_compile_options(${sanitizers})
    add_link_options(${sanitizers})
    # The standard library's own bounds checks catch what lies inside one object, where ASan
    # sees nothing wrong.
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()

if(DRAWKEEP_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "The fuzz targets need clang's libFuzzer: configure with "
                            "CXX=clang++ (scripts/test does)")
    endif()
    # Coverage for the fuzzer in every library; only the fuzz targets link its main.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
