// System texts as CP932 bytes, the form the engine keeps them in.
// Each is shown in UTF-8 beside it.
#pragma once

namespace tsumugi {

// ファイルが存在しません。
inline constexpr char kTextFileMissingCaption[] = "\x83t\x83@\x83" "C\x83\x8b\x82\xaa\x91\xb6\x8d\xdd\x82\xb5\x82\xdc\x82\xb9\x82\xf1\x81" "B";
// エラーコード[0x%08x]
inline constexpr char kTextErrorCodeFormat[] = "\x83G\x83\x89\x81[\x83R\x81[\x83h[0x%08x]";
// 既に起動しています。
inline constexpr char kTextAlreadyRunning[] = "\x8a\xf9\x82\xc9\x8bN\x93\xae\x82\xb5\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81" "B";
// 警告
inline constexpr char kTextWarningCaption[] = "\x8cx\x8d\x90";
// CD-ROMドライブから起動はできません。
inline constexpr char kTextNoDiscStart[] = "CD-ROM\x83h\x83\x89\x83" "C\x83u\x82\xa9\x82\xe7\x8bN\x93\xae\x82\xcd\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x81" "B";
// 確認
inline constexpr char kTextConfirmCaption[] = "\x8am\x94" "F";
// 　
inline constexpr char kTextSjisFullWidthSpace[] = "\x81@";

}  // namespace tsumugi
