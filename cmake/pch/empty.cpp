// The precompiled header donor needs one source file; it compiles to nothing.
