#pragma once

namespace cc {

// The process's resident memory in kilobytes, or -1 where the system does not tell.
[[nodiscard]] long residentKilobytes();

}  // namespace cc
