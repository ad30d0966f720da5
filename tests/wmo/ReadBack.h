#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "TempDecoder.h"
#include "wmo/WMOMessage.h"

// Writes the message (with "NNNN"), reads it back with the test decoder and
// fails the test when the decoder finds a group out of place.
inline TempDecoder readBack(const WMOMessage& m) {
    std::ostringstream out;
    m.write(out, true);
    TempDecoder d(out.str());
    EXPECT_TRUE(d.errors().empty()) << d.errorText() << out.str();
    EXPECT_TRUE(d.endsWithNNNN());
    EXPECT_EQ(d.parts().size(), m.parts().size()) << out.str();
    return d;
}
