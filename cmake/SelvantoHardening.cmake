# Hardening as Debian builds its packages: libc calls checked where their
# sizes are known, stacks protected, relocations resolved at start and then
# read-only. Every library and program of the two programs calls
#     selvanto_harden(<target>)
# once, next to its add_library or add_executable; the generator alone keeps
# its own flags, which its cross-compiled and WebAssembly builds copy, and
# calls no library function in its drawing loop. The sanitizers bring checks
# of their own, and _FORTIFY_SOURCE would only hide what they report.
function(selvanto_harden target)
    set_target_properties(${target} PROPERTIES SELVANTO_HARDENING "Debian's flags")
    if(SELVANTO_SANITIZE)
        return()
    endif()
    target_compile_options(${target} PRIVATE -fstack-protector-strong
        "$<$<CONFIG:Release>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        target_link_options(${target} PRIVATE -Wl,-z,relro -Wl,-z,now)
    endif()
endfunction()

# Marks a target that chooses its flags itself on purpose.
function(selvanto_keep_own_flags target why)
    set_target_properties(${target} PROPERTIES SELVANTO_HARDENING "${why}")
endfunction()

# Stops the configuration when a library the programs link was added
# without selvanto_harden, so that a new library cannot go unhardened.
function(selvanto_require_hardened)
    set(seen)
    set(pending ${ARGN})
    while(pending)
        list(POP_FRONT pending target)
        if(target IN_LIST seen OR NOT TARGET ${target})
            continue()
        endif()
        list(APPEND seen ${target})
        get_target_property(imported ${target} IMPORTED)
        if(imported)
            continue()
        endif()
        get_target_property(hardening ${target} SELVANTO_HARDENING)
        if(NOT hardening)
            get_target_property(folder ${target} SOURCE_DIR)
            message(FATAL_ERROR "${target} (in ${folder}) is built into the programs without hardening: "
                "call selvanto_harden(${target}) after adding it")
        endif()
        get_target_property(linked ${target} LINK_LIBRARIES)
        if(linked)
            list(APPEND pending ${linked})
        endif()
    endwhile()
endfunction()
