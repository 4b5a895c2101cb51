// Velmora: the Song face that the windows ask for by name.
#pragma once

namespace velmora
{

// The cells and the help window ask for "宋体" (SimSun). Where that face is missing, as on
// Linux, map both of its names to an installed Song-style face; where it exists, change nothing.
void useSongFace();

} // namespace velmora
