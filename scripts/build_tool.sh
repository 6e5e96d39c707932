# shellcheck shell=bash
# Sourced by the scripts that make build trees. The trees they make are built by Ninja: it builds
# the whole tree with a tenth less CPU than make, and finds a tree with nothing to do in a
# moment, where make's checks took seconds each time. A tree made before keeps the tool it was
# made with; a CMAKE_GENERATOR of the caller's own stands.
export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"

# A build runs as "${build_memory[@]}" cmake --build ...: its compilers and linkers take their
# memory from malloc in 2 MiB pages where the kernel gives them on request, and keep what they
# freed instead of handing it back. On a virtual machine every first touch of a 4 KiB page costs
# dearly: clang then compiles the sanitizer tree with a quarter less CPU, g++ the main tree with
# a tenth less. Only the builds: the programs under test keep malloc as users have it.
build_tunables=glibc.malloc.hugetlb=1:glibc.malloc.top_pad=67108864
build_tunables+=:glibc.malloc.trim_threshold=1073741824
# shellcheck disable=SC2034 # for the scripts that source this file
build_memory=(env "GLIBC_TUNABLES=${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}$build_tunables")
