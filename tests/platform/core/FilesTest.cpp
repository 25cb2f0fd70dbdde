/*
 * Exercises file helpers against a real temporary directory and the binary reader and writer in
 * memory. The first test is one long sequence in which later steps depend on files that earlier
 * steps wrote, moved or deleted, so its order matters. The atomic-write test inspects the
 * directory listing to show that no temporary file remains after success or failure. The stream
 * test writes a fixed series of values and reads them back in the same order, then feeds damaged
 * input.
 */
#include <gtest/gtest.h>

#include "platform/core/BinaryStream.h"
#include "platform/core/Files.h"
#include "tests/support/TestSupport.h"

using namespace Platform;

TEST(Files, WritesReadsListsAndDeletes) {
    Testing::TempDir dir;
    const std::string nested = Files::Join(dir.Path(), "a/b/c.txt");
    // Neither a nor a/b exists yet, so writing the file also has to create its parent directories.
    ASSERT_TRUE(Files::WriteText(nested, "hello\n"));
    EXPECT_EQ(Files::ReadText(nested).value_or(""), "hello\n");
    EXPECT_EQ(Files::Size(nested).value_or(0), 6u);
    EXPECT_TRUE(Files::IsFile(nested));
    EXPECT_TRUE(Files::IsDirectory(Files::Parent(nested)));

    // Zero bytes inside and at the end show that the data is not treated as terminated text.
    const std::vector<uint8_t> bytes = {0, 1, 2, 255, 0};
    ASSERT_TRUE(Files::WriteBytes(Files::Join(dir.Path(), "a/data.bin"), bytes));
    EXPECT_EQ(Files::ReadBytes(Files::Join(dir.Path(), "a/data.bin")).value(), bytes);
    // List gives bare names in sorted order and includes the directory b. The recursive listing
    // counts files without directories: c.txt and data.bin.
    EXPECT_EQ(Files::List(Files::Join(dir.Path(), "a")), (std::vector<std::string>{"b", "data.bin"}));
    EXPECT_EQ(Files::ListFilesRecursive(dir.Path()).size(), 2u);

    std::string error;
    EXPECT_FALSE(Files::ReadText(Files::Join(dir.Path(), "missing"), &error).has_value());
    EXPECT_NE(error.find("missing"), std::string::npos);
    EXPECT_TRUE(Files::Delete(nested));
    EXPECT_TRUE(Files::Delete(nested)); // already gone
    EXPECT_FALSE(Files::Exists(nested));
    // The directory still holds b and data.bin, so plain Delete refuses it. The later
    // DeleteDirectory call removes the tree, including the now empty b.
    EXPECT_FALSE(Files::Delete(Files::Join(dir.Path(), "a"), &error));
    // The target directory z does not exist before this call, so Move has to create it.
    EXPECT_TRUE(Files::Move(Files::Join(dir.Path(), "a/data.bin"), Files::Join(dir.Path(), "z/moved.bin")));
    EXPECT_TRUE(Files::Copy(Files::Join(dir.Path(), "z/moved.bin"), Files::Join(dir.Path(), "z/copy.bin")));
    EXPECT_EQ(Files::ReadBytes(Files::Join(dir.Path(), "z/copy.bin")).value(), bytes);
    EXPECT_TRUE(Files::DeleteDirectory(Files::Join(dir.Path(), "a")));
    EXPECT_FALSE(Files::Exists(Files::Join(dir.Path(), "a")));
    EXPECT_EQ(Files::Parent("file"), "");
    EXPECT_EQ(Files::FileName("x/y/z.json"), "z.json");
}

TEST(Files, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    Testing::TempDir dir;
    const std::string path = Files::Join(dir.Path(), "store.json");
    ASSERT_TRUE(Files::WriteAtomic(path, "old"));
    ASSERT_TRUE(Files::WriteAtomic(path, "new contents"));
    EXPECT_EQ(Files::ReadText(path).value_or(""), "new contents");
    EXPECT_EQ(Files::List(dir.Path()), (std::vector<std::string>{"store.json"}));

    // A temporary left by a killed writer is cleaned up on request.
    ASSERT_TRUE(Files::WriteText(Files::TemporaryPrefix(path) + "123-0", "half"));
    EXPECT_EQ(Files::RemoveStaleTemporaries(path), 1);
    EXPECT_EQ(Files::List(dir.Path()), (std::vector<std::string>{"store.json"}));

    // A target that cannot be replaced fails and keeps nothing behind.
    const std::string blocked = Files::Join(dir.Path(), "blocked");
    // A directory with something in it cannot be replaced by a file, which makes the final step of
    // the atomic write fail after the path itself has proved reachable.
    ASSERT_TRUE(Files::CreateDirectories(Files::Join(blocked, "inner")));
    std::string error;
    EXPECT_FALSE(Files::WriteAtomic(blocked, "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Files::List(dir.Path()), (std::vector<std::string>{"blocked", "store.json"}));
}

TEST(BinaryStream, RoundTripsLittleEndianNumbersAndStrings) {
    BinaryWriter writer;
    writer.WriteByte(7).WriteBool(true).WriteInt32(-2).WriteFloat(1.5f).WriteDouble(-0.25).WriteInt64(1LL << 40);
    writer.WriteString("h\u00E9llo").Write7BitEncoded(300);
    const std::vector<uint8_t>& bytes = writer.Bytes();
    // The byte and the bool take offsets 0 and 1, so the 32-bit value fills offsets 2 to 5 as FE
    // FF FF FF.
    EXPECT_EQ(bytes[2], 0xFE); // -2, low byte first
    EXPECT_EQ(bytes[5], 0xFF);

    BinaryReader reader(bytes);
    EXPECT_EQ(reader.ReadByte(), 7);
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_EQ(reader.ReadInt32(), -2);
    EXPECT_EQ(reader.ReadFloat(), 1.5f);
    EXPECT_EQ(reader.ReadDouble(), -0.25);
    EXPECT_EQ(reader.ReadInt64(), 1LL << 40);
    EXPECT_EQ(reader.ReadString(), "h\u00E9llo");
    EXPECT_EQ(reader.Read7BitEncoded(), 300u);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.Failed());
    // Reaching the end exactly is not a failure. Reading beyond it returns 0 and sets the failed
    // flag, so callers can check once after a series of reads.
    EXPECT_EQ(reader.ReadInt32(), 0);
    EXPECT_TRUE(reader.Failed());

    // The prefix promises 1000 bytes but three follow. ReadString must give an empty text and fail
    // rather than return the partial bytes.
    BinaryWriter longString;
    longString.Write7BitEncoded(1000).WriteBytes("abc", 3);
    BinaryReader truncated(longString.Bytes());
    EXPECT_EQ(truncated.ReadString(), "");
    EXPECT_TRUE(truncated.Failed());
    // The top bit of a 7-bit encoded byte means that another follows. Here it is set in all eight
    // bytes, so the number has no final byte and decoding must give up.
    const std::vector<uint8_t> endless(8, 0xFF);
    BinaryReader overlong(endless);
    EXPECT_EQ(overlong.Read7BitEncoded(), 0u);
    EXPECT_TRUE(overlong.Failed());
}
