// A writer's rows made in blocks: the stream gets every character in order,
// across block ends and for a piece longer than a block, and only when a
// block is full or at flush().

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <string>

#include "output/BufferedText.h"

namespace {

TEST(BufferedText, StreamGetsEveryPieceInOrder)
{
    std::mt19937 random(5u);
    std::ostringstream out;
    std::string expected;
    {
        BufferedText text(out);
        // Pieces by each way in, about three blocks of them, then one
        // longer than a block, then a few more.
        int piece = 0;
        while (expected.size() < 3 * BufferedText::kBlockSize) {
            const std::string s = "row " + std::to_string(piece++) + std::string(random() % 90, 'x');
            switch (piece % 3) {
            case 0:
                text.append(s);
                break;
            case 1: {
                char* p = text.room(s.size() + 40);
                std::memcpy(p, s.data(), s.size());
                text.advance(p + s.size());
                break;
            }
            default:
                for (char c : s) text.append(c);
            }
            expected += s;
        }
        // Nothing of the last, unfilled block is written yet.
        EXPECT_LT(out.str().size(), expected.size());
        EXPECT_EQ(out.str(), expected.substr(0, out.str().size()));
        const std::string longPiece(BufferedText::kBlockSize + 1234, 'L');
        text.append(longPiece);
        expected += longPiece;
        text.append("end\n", 4);
        expected += "end\n";
        text.flush();
    }
    EXPECT_EQ(out.str().size(), expected.size());
    EXPECT_TRUE(out.str() == expected);
}

}  // namespace
