# Warnings are on for our own code and kept clean.
add_library(vexmire_warnings INTERFACE)
target_compile_options(vexmire_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
