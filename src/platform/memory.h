#pragma once

// Keeps large freed blocks in the process instead of handing them back to the system at
// once. A search re-reads tens of thousands of rows at every keystroke; with the C library's
// defaults each of those buffers is mapped afresh and page-faulted in again, which made a
// keystroke several times slower than the query itself.
void keepLargeBlocksForReuse();
