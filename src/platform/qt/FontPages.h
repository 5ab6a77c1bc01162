#pragma once
// The font engine reads glyphs straight from font files it has mapped into
// memory, and every page it reads brings its neighbours in with it (the
// kernel maps up to 64 kB around each page fault). A page of new characters
// thus leaves megabytes of the large Chinese fonts resident, although Qt
// keeps every glyph it has drawn in a cache of its own. Letting the mapped
// pages go costs nothing: they stay in the file cache, and a glyph read
// later maps its page again.

namespace qm {

// Lets go of the pages of every read-only mapping of a font file (.ttf,
// .ttc, .otf, .otc) in this process; writable mappings are left alone.
// Returns how many mappings it let go of. Linux only; elsewhere nothing.
int ReleaseFontPages();

}  // namespace qm
