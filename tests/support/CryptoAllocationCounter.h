#pragma once

namespace counting {

// What OpenSSL allocates through its own allocation functions (a cipher's context and key
// schedule), which operator new never sees. A program that links this file hands OpenSSL
// counting ones before main; false from CryptoCounting() when OpenSSL had already allocated
// by then and would not take them (where libssl is loaded too, its own start-up does).
bool CryptoCounting();
long long CryptoAllocationCount();

}  // namespace counting
