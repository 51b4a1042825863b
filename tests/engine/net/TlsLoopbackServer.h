/*
 * Makes a key and a certificate, saves the certificate for the client, then serves https on its
 * own thread until destroyed. The order matters: the server needs the signed certificate, and the
 * constructor returns only when the server is running and the PEM file is complete. If no
 * certificate can be made, the constructor throws.
 */
#pragma once
// An https cpp-httplib server on 127.0.0.1 with a certificate made for it at start-up (P-256,
// self-signed, valid for the address 127.0.0.1), written as a PEM file for the client to trust.
// Answers: a plain body, a redirect on itself, and a redirect to any address given as ?to=.
#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>

class TlsLoopbackServer {
  public:
    explicit TlsLoopbackServer(const std::string& caFile) : caFile_(caFile), key_(EVP_EC_gen("P-256")) {
        if (!key_ || !MakeCertificate()) throw std::runtime_error("cannot make a test certificate");
        server_ = std::make_unique<httplib::SSLServer>(cert_, key_);
        server_->Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello tls", "text/plain");
        });
        server_->Get("/redirect-text",
                     [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
        server_->Get("/redirect", [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(req.get_param_value("to"));
        });
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TlsLoopbackServer() {
        server_->stop();
        thread_.join();
        // Freed only after the join, when the listening thread can no longer use them.
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }

    std::string Url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }
    const std::string& caFile() const { return caFile_; }

  private:
    bool MakeCertificate() {
        cert_ = X509_new();
        // The stored number is one less than the version: 2 means X.509 v3, which is needed to
        // carry extensions.
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        // Offsets are in seconds from now: valid from a minute ago, which tolerates a small clock
        // difference, until an hour ahead.
        X509_gmtime_adj(X509_getm_notBefore(cert_), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, as a self-signed certificate requires.
        X509_set_issuer_name(cert_, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert_, cert_, nullptr, nullptr, 0);
        // Clients match an IP address against the subject alternative name, so the common name
        // alone would not do. CA:TRUE lets the certificate serve as its own trust root.
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            if (!ext) return false;
            X509_add_ext(cert_, ext, -1);
            X509_EXTENSION_free(ext);
        }
        // Signing comes last because the signature covers the names, dates, key and extensions set
        // above.
        if (X509_sign(cert_, key_, EVP_sha256()) == 0) return false;
        FILE* pem = std::fopen(caFile_.c_str(), "w");
        if (!pem) return false;
        const bool written = PEM_write_X509(pem, cert_) == 1;
        // fclose stands first so that the file is closed even after a failed write; it also
        // reports data that could not be flushed.
        return std::fclose(pem) == 0 && written;
    }

    std::string caFile_;
    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
};
