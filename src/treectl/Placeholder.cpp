// Replaced by this library's first real source.
