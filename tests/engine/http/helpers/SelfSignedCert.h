/*
 * Builds a P-256 key and an in-memory certificate signed with it; both are freed with the struct.
 */
#pragma once
// A throw-away self-signed certificate for 127.0.0.1, to show that TLS peers are verified.

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace fttest {

struct SelfSignedCert {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{nullptr, &EVP_PKEY_free};
  std::unique_ptr<X509, decltype(&X509_free)> cert{nullptr, &X509_free};

  SelfSignedCert() {
    key.reset(EVP_EC_gen("P-256"));
    cert.reset(X509_new());
    X509* c = cert.get();
    // The field counts from zero, so 2 means X.509 v3.
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), 1);
    // Valid from an hour ago to an hour ahead.
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 3600);
    X509_set_pubkey(c, key.get());
    X509_NAME* name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(c, name);
    // Signing comes last because the signature covers the fields set above.
    X509_sign(c, key.get(), EVP_sha256());
  }
};

}  // namespace fttest
