#pragma once

// Whether this build can carry the x86 vector painters. They are compiled for their own
// instruction sets and chosen at run time only where the processor reports those.
#if defined(__x86_64__) || defined(__i386__)
#define RUNESET_X86_VECTORS 1
#else
#define RUNESET_X86_VECTORS 0
#endif
